// The tap check of the shopping stops, once per physics step.
#include "levelplay/eye_sight.h"

#include "levelplay/rov_level_parameters.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/tween.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_constants.h"

namespace {
platform::SceneObject* at(const std::vector<platform::Ref<platform::SceneObject>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}
}  // namespace

bool EyeSight::castFromScreen(glm::vec2 screenPoint, platform::RaycastHit& hit) const {
    if (!cam1) return false;
    platform::Ray ray = cam1->screenPointToRay(screenPoint);
    return platform::Physics::raycast(ray.origin, ray.direction, hit, platform::Physics::kUnlimited, requiredLayers);
}

void EyeSight::onPhysicsStep() {
    // A press counts in the physics steps of the frame it began in; one success disarms the tap.
    steppedInFrame_ = platform::clock().frameCount();
    checkTap();
}

void EyeSight::onFrame() {
    // A frame shorter than a physics step runs none (one frame in six at 60 fps, most of them at
    // the game's 300 fps target): a press that began in such a frame is checked once here, or the
    // player's tap on the item would be lost. A paused game (no scaled time) takes no taps.
    if (steppedInFrame_ != platform::clock().frameCount() && platform::clock().deltaTime() > 0.0) checkTap();
}

void EyeSight::checkTap() {
    platform::InputSystem& in = platform::input();
    if (!rayBool || !in.pointerPressed()) return;
    platform::RaycastHit hit;
    if (!castFromScreen(in.pointerPosition(), hit) || !hit.object) return;
    takeItem(*hit.object);
}

bool EyeSight::takeItem(const platform::SceneObject& item) {
    if (!item.compareTag(KelConstants::kTagShopItem)) return false;
    RovLevelParameters* record = RovLevelParameters::instance.get();
    if (!record) return false;
    const int k = record->_currentShoppingPoint;
    platform::SceneObject* stop = at(record->_shoppingPoints, k);
    platform::SceneObject* inCart = at(record->_itemsInCart, k);
    if (!stop || !inCart) {
        platform::logError("EyeSight: the level has no shop stop or cart item " + std::to_string(k));
        return false;
    }

    // The shelf item goes; its twin flies from the shelf spot to its place in the cart.
    stop->setActive(false);
    inCart->setActive(true);
    if (auto* move = inCart->getComponent<platform::PositionTween>()) {
        move->setEnabled(true);
        move->setFrom(stop->child(0));
        move->setTo(record->_cartInHands ? record->_cartInHands->child(k) : nullptr);
    }
    if (auto* turn = inCart->getComponent<platform::RotationTween>()) turn->setEnabled(true);

    if (k < int(record->_shoppingPoints.size()) - 1) {
        record->_currentShoppingPoint = k + 1;
        platform::setActiveIfPresent(at(record->_shoppingPoints, k + 1), true);
    } else if (record->_destination) {
        record->_destination->setActive(true);
    }
    rayBool = false;
    if (KelGamePlayUIManager::instance)
        platform::setActiveIfPresent(KelGamePlayUIManager::instance->_shoppingTipText.get(), false);
    // The new stop's highlight waits until the character steps up to it.
    if (platform::SceneObject* current = at(record->_shoppingPoints, record->_currentShoppingPoint))
        platform::setActiveIfPresent(current->child(1), false);
    return true;
}

void EyeSight::describe(platform::Describer& d) { MALLDAY_FIELDS(d, cam1, requiredLayers); }
