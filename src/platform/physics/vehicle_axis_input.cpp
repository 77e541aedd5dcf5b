// Named inputs to vehicle input: steering straight through, throttle that brakes against the
// direction of travel, the brake and handbrake while their buttons are held.
#include "platform/physics/vehicle_axis_input.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/scene/scene_object.h"

namespace platform {

void VehicleAxisInput::describe(Describer& d) {
    MALLDAY_FIELDS(d, steeringAxis, throttleAxis, brakeButton, handbrakeButton, handbrakeAxis, reverseBelowSpeed,
                   controls);
}

namespace {
const VehicleInput kParked{0.0f, 0.0f, 1.0f, false};
}  // namespace

void VehicleAxisInput::onPhysicsStep() {
    auto* vehicle = object().getComponent<VehicleController>();
    if (!vehicle) return;
    if (controls && !controls->activeInHierarchy()) {
        vehicle->setInput(kParked);
        return;
    }
    InputSystem& in = input();
    float throttle = in.axis(throttleAxis);
    float brake = 0.0f;
    float speed = vehicle->speed();
    // Asking for the other direction while still rolling: brake first, so the vehicle stops
    // clearly before it backs up.
    if (throttle * speed < 0.0f && std::abs(speed) > reverseBelowSpeed) {
        brake = std::abs(throttle);
        throttle = 0.0f;
    }
    if (!brakeButton.empty() && in.buttonHeld(brakeButton)) {
        brake = 1.0f;
        throttle = 0.0f;
    }
    vehicle->setSteering(in.axis(steeringAxis));
    vehicle->setThrottle(throttle);
    vehicle->setBrake(brake);
    const bool handbrakeHeld = !handbrakeButton.empty() && in.buttonHeld(handbrakeButton);
    const bool handbrakeTouched = !handbrakeAxis.empty() && in.axis(handbrakeAxis) > 0.5f;
    vehicle->setHandbrake(handbrakeHeld || handbrakeTouched);
}

void VehicleAxisInput::onDisable() {
    // Nobody at the wheel: let go of the pedals, and hold the vehicle where it stands.
    if (auto* vehicle = object().getComponent<VehicleController>()) vehicle->setInput(kParked);
}

}  // namespace platform
