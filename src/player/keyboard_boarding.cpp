// Getting in and out of a vehicle with one key: who drives, which camera draws.
#include "player/keyboard_boarding.h"

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/vehicle_camera.h"

namespace {
// Holds the driven vehicle in driving_ and lets the board button switch between walking and
// driving. A press on foot boards the nearest vehicle in reach, if there is one; a press at the
// wheel gets out. Both ways go through setDriving for the vehicle's controls and setCameraOn for
// the two cameras, so these change along with the character's active state. A camera object that
// is unset or has no Camera is passed over.
void setCameraOn(const platform::Ref<platform::SceneObject>& object, bool on) {
    if (object)
        if (auto* camera = object->getComponent<platform::Camera>()) camera->setEnabled(on);
}
constexpr float kStepOutSide = 1.8f;  // metres to the vehicle's left where the driver gets out
}  // namespace

void KeyboardBoarding::onWake() {
    platform::InputSystem& in = platform::input();
    if (!in.hasButton(boardButton)) in.defineButton(boardButton, {platform::Key::E});
    for (auto& vehicle : vehicles)
        if (vehicle)
            if (auto* keys = vehicle->getComponent<platform::VehicleAxisInput>()) keys->setEnabled(false);
    setCameraOn(driveCamera, false);
    setCameraOn(walkCamera, true);
}

platform::SceneObject* KeyboardBoarding::vehicleInReach() const {
    if (!character || !character->activeInHierarchy()) return nullptr;
    glm::vec3 at = character->transform().position();
    platform::SceneObject* nearest = nullptr;
    // The limit doubles as the first best, so one comparison tests both reach and nearness: with
    // 3.5, vehicles at 4.0, 3.0 and 2.0 metres leave the one at 2.0. On an exact tie the later in
    // the list wins.
    float best = boardDistance;
    for (auto& vehicle : vehicles) {
        if (!vehicle || !vehicle->activeInHierarchy()) continue;
        float d = glm::distance(vehicle->transform().position(), at);
        if (d <= best) {
            best = d;
            nearest = vehicle.get();
        }
    }
    return nearest;
}

void KeyboardBoarding::onFrame() {
    if (!platform::input().buttonPressed(boardButton)) return;
    if (driving_) getOut();
    else if (platform::SceneObject* vehicle = vehicleInReach()) board(*vehicle);
}

void KeyboardBoarding::board(platform::SceneObject& vehicle) {
    if (driving_) return;
    if (character) character->setActive(false);
    setDriving(vehicle, true);
    driving_ = &vehicle;
    if (driveCamera)
        if (auto* follow = driveCamera->getComponent<VehicleCameraBase>()) follow->target = &vehicle;
    setCameraOn(walkCamera, false);
    setCameraOn(driveCamera, true);
    platform::logInfo("boarded " + vehicle.name());
}

void KeyboardBoarding::getOut() {
    if (!driving_) return;
    // Taken before driving_ is cleared, since the vehicle's name is still needed for the log.
    platform::SceneObject& vehicle = *driving_;
    setDriving(vehicle, false);
    if (character) {
        const platform::Transform& t = vehicle.transform();
        // Subtracting the right vector puts the character on the vehicle's left; the height is
        // then the vehicle's own, so a tilted vehicle does not raise or sink the spot.
        glm::vec3 beside = t.position() - t.right() * kStepOutSide;
        character->transform().setPosition({beside.x, t.position().y, beside.z});
        character->setActive(true);
    }
    driving_ = nullptr;
    setCameraOn(driveCamera, false);
    setCameraOn(walkCamera, true);
    platform::logInfo("got out of " + vehicle.name());
}

// Keys reach only the vehicle being driven; the others stand on their brakes.
void KeyboardBoarding::setDriving(platform::SceneObject& vehicle, bool on) {
    if (auto* keys = vehicle.getComponent<platform::VehicleAxisInput>()) keys->setEnabled(on);
    if (auto* car = vehicle.getComponent<platform::CarController>()) car->canControl = on;
}

void KeyboardBoarding::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, character, vehicles, walkCamera, driveCamera, boardButton, boardDistance);
    d.operation("getOut", [this] { getOut(); });
}
