// CarController: a four-wheeled car on the raycast-vehicle suspension. wheels are front-left,
// front-right, rear-left, rear-right; the front pair steers.
//
// While canControl is false the car ignores its input and holds still on its brakes.
#pragma once

#include "platform/physics/vehicle_controller.h"

namespace platform {

class CarController final : public VehicleController {
    MALLDAY_COMPONENT(CarController)
public:
    enum class Drive { Rear = 0, Front = 1, All = 2 };

    bool canControl = true;
    Drive drive = Drive::Rear;
    float handbrakeDeceleration = 14.0f;  // metres per second², rear wheels

    void describe(Describer& d) override;

protected:
    bool wheelSteers(int wheel) const override { return wheel < 2; }
    void controlStep(std::vector<WheelCommand>& commands, float dt) override;
};

}  // namespace platform
