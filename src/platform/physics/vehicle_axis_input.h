// VehicleAxisInput: drives the car or motorbike controller on its object from named inputs, which
// keys, on-screen controls and the automation driver feed alike, on every physics step.
//
// Pulling back while rolling forwards brakes; once the vehicle has all but stopped the same pull
// reverses it (and the other way round), as arcade driving games do.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class VehicleAxisInput final : public Component {
    MALLDAY_COMPONENT(VehicleAxisInput)
public:
    std::string steeringAxis = "Horizontal";  // -1 left .. 1 right
    std::string throttleAxis = "Vertical";    // 1 forwards, -1 backwards
    std::string brakeButton = "Brake";        // held: full brake on every wheel; empty: none
    std::string handbrakeButton;              // held: the rear wheels lock; empty: none
    std::string handbrakeAxis = "Handbrake";  // an on-screen button holds it at 1: the rear wheels lock
    float reverseBelowSpeed = 1.5f;           // metres per second under which pulling back reverses
    // The on-screen controls of this vehicle: while set and not active, nobody drives it and it
    // holds on its brakes (a vehicle waiting to be boarded ignores the keys that walk the player).
    Ref<SceneObject> controls;

    void describe(Describer& d) override;
    void onPhysicsStep() override;
    void onDisable() override;
};

}  // namespace platform
