// Building the player's view from the screen: `seen` on the beacon, the arrow, the bay's outline
// and the walkers, the HUD's texts, and the player's own body.
#include "app/autopilot/player_view.h"

#include <cmath>
#include <regex>

#include <glm/geometric.hpp>

#include "ambient/way_beacon.h"
#include "app/automation/sight.h"
#include "app/autopilot/steering.h"
#include "levelplay/parking_bay_outline.h"
#include "levelplay/switch_state.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_constants.h"

namespace autopilot {
namespace {

using platform::SceneObject;

float groundYaw(glm::vec3 v) { return yawOf({v.x, v.z}); }

std::string textAt(platform::Scenes& scenes, const std::string& path) {
    SceneObject* object = scenes.find(path);
    if (!platform::isPresentAndActive(object)) return {};
    platform::UiText* text = object->getComponent<platform::UiText>();
    return text ? text->text : std::string();
}

// A distance the HUD prints ("120 m", "45m"), in any of its shown texts.
std::optional<float> distanceIn(const SceneObject& layer) {
    static const std::regex metres(R"((\d+(?:\.\d+)?)\s*m\b)");
    for (platform::UiText* text : layer.getComponentsInChildren<platform::UiText>()) {
        std::smatch found;
        if (text->isActiveAndEnabled() && std::regex_search(text->text, found, metres))
            return std::stof(found[1].str());
    }
    return std::nullopt;
}

}  // namespace

PlayerView PlayerEyes::look() {
    PlayerView view;
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    platform::Camera* camera = platform::Camera::main();
    if (!hud || !camera || !platform::isPresentAndActive(hud->_mainUI.get())) return view;
    platform::Scenes& scenes = engine_.scenes();
    const std::string layer = hud->_mainUI->path();
    view.playing = true;
    view.onFoot = platform::isPresentAndActive(scenes.find(layer + "/Controls/WalkControls"));
    view.countdown = hud->timerText();
    view.objective = textAt(
        scenes, hud->_objectivesBtnScreen ? hud->_objectivesBtnScreen->path() + "/Panel/ObjectiveText" : std::string());
    view.distanceShown = distanceIn(*hud->_mainUI);
    view.shoppingTip = platform::isPresentAndActive(hud->_shoppingTipText.get());
    view.parkingSign = platform::isPresentAndActive(scenes.find(layer + "/ParkingImage"));

    const float viewYaw = groundYaw(camera->transform().forward());
    view.viewYaw = viewYaw;
    auto inSight = [&](const SceneObject& object) -> std::optional<InSight> {
        platform::Bounds drawn;
        if (!automation::worldBoxOf(object, drawn)) return std::nullopt;  // nothing of it is drawn
        automation::Sighting seen = automation::lookAt(engine_, object, automation::LookTime::AfterFrame);
        if (!seen.onScreen || seen.unhidden <= 0.0f) return std::nullopt;
        InSight thing;
        thing.pixel = seen.shownMiddle;
        thing.foot = {seen.screenRect.x + seen.screenRect.width * 0.5f, seen.screenRect.y + seen.screenRect.height};
        thing.height = seen.screenRect.height;
        thing.distance = seen.distance;
        thing.bearing = angleBetween(viewYaw, groundYaw(camera->screenPointToRay(seen.shownMiddle).direction));
        return thing;
    };

    if (WayBeacon::instance) {
        view.beacon = inSight(WayBeacon::instance->object());
        // Where the column meets the ground as drawn: seen at a slant its outline's bottom middle
        // can lie off to one side of the item it stands on.
        const SceneObject& beacon = WayBeacon::instance->object();
        const glm::vec3 foot = camera->worldToScreenPoint(beacon.transform().position() -
                                                          glm::vec3(0, WayBeacon::instance->shownHeight(), 0));
        if (view.beacon && foot.z > 0.05f) view.beacon->foot = {foot.x, foot.y};
    }
    if (WayArrow::instance) {
        const SceneObject& arrow = WayArrow::instance->object();
        platform::MeshRenderer* shape = arrow.getComponent<platform::MeshRenderer>();
        if (shape && shape->isActiveAndEnabled() && inSight(arrow))
            view.arrowBearing = angleBetween(viewYaw, groundYaw(arrow.transform().forward()));
    }

    // The level's bay, while its painted outline shows: which way its lines run.
    for (ParkingBayOutline* bay : scenes.findComponents<ParkingBayOutline>()) {
        SceneObject* lines = bay->outline.get();
        if (!bay->isActiveAndEnabled() || !platform::isPresentAndActive(lines) || !inSight(*lines)) continue;
        view.bayBearing = angleBetween(viewYaw, groundYaw(bay->object().transform().forward()));
        break;
    }

    SwitchState* switcher = SwitchState::instance.get();
    SceneObject* self = nullptr;
    if (switcher)
        for (SceneObject* body : {switcher->pCharacter.get(), switcher->bike.get(), switcher->car.get()})
            if (!self && platform::isPresentAndActive(body)) self = body;
    if (self) {
        view.self = inSight(*self);
        view.headingBearing = angleBetween(viewYaw, groundYaw(self->transform().forward()));
        const glm::vec2 at{self->transform().position().x, self->transform().position().z};
        const double now = engine_.clock().time();
        if (auto* wheels = self->getComponent<platform::VehicleController>()) {
            view.speed = wheels->speed();
        } else {
            // Over a fifth of a second: the physics steps at its own pace, so one frame may not move.
            if (lastAtTime_ < 0 || now < lastAtTime_ || now - lastAtTime_ > 1.0) {
                lastAt_ = at, lastAtTime_ = now, walkingSpeed_ = 0.0f;
            } else if (now - lastAtTime_ >= 0.2) {
                walkingSpeed_ = glm::distance(at, lastAt_) / float(now - lastAtTime_);
                lastAt_ = at, lastAtTime_ = now;
            }
            view.speed = walkingSpeed_;
        }
        if (!view.onFoot) {
            // The people on the road ahead: only those near enough to matter are looked at.
            const glm::vec3 eye = camera->transform().position();
            for (SceneObject* walker : scenes.findAllWithTag(KelConstants::kTagEnvCharacters)) {
                glm::vec3 offset = walker->transform().position() - eye;
                if (glm::dot(offset, offset) > 35.0f * 35.0f) continue;
                if (std::optional<InSight> person = inSight(*walker)) view.people.push_back(*person);
            }
        }
    }
    return view;
}

}  // namespace autopilot
