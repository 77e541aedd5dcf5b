// Axes to vehicle input: steering and throttle straight through, the handbrake while its key is held.
#include "platform/physics/vehicle_axis_input.h"

#include "platform/input/input.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/scene/scene_object.h"

namespace platform {

void VehicleAxisInput::describe(Describer& d) {
    d.field("steeringAxis", steeringAxis);
    d.field("throttleAxis", throttleAxis);
    d.field("handbrakeKey", handbrakeKey);
    d.field("handbrakeAxis", handbrakeAxis);
}

void VehicleAxisInput::onPhysicsStep() {
    auto* vehicle = object().getComponent<VehicleController>();
    if (!vehicle) return;
    InputSystem& keys = input();
    vehicle->setSteering(keys.axis(steeringAxis));
    vehicle->setThrottle(keys.axis(throttleAxis));
    const bool keyHeld = !handbrakeKey.empty() && keys.keyHeld(handbrakeKey);
    const bool buttonHeld = !handbrakeAxis.empty() && keys.axis(handbrakeAxis) > 0.5f;
    vehicle->setHandbrake(keyHeld || buttonHeld);
}

}  // namespace platform
