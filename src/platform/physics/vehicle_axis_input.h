// VehicleAxisInput: drives the car or motorbike controller on its object from named input axes,
// which keys and on-screen sticks feed alike, on every physics step.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace platform {

class VehicleAxisInput final : public Component {
    MALLDAY_COMPONENT(VehicleAxisInput)
public:
    std::string steeringAxis = "Horizontal";  // -1 left .. 1 right
    std::string throttleAxis = "Vertical";    // 1 forwards, -1 backwards
    std::string handbrakeKey = "space";       // empty: no handbrake key
    std::string handbrakeAxis = "Handbrake";  // an on-screen button holds it at 1; empty: none

    void describe(Describer& d) override;
    void onPhysicsStep() override;
};

}  // namespace platform
