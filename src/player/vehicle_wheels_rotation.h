// Spins a vehicle's four wheel objects about their axles at the rate that matches its speed.
#pragma once

#include "platform/scene/scene.h"

class VehicleWheelsRotation : public platform::Component {
    MALLDAY_COMPONENT(VehicleWheelsRotation)
public:
    // Front-left, front-right, rear-left and rear-right wheels.
    platform::Ref<platform::SceneObject> FL, FR, RL, RR;
    float speed = 0.0f;         // "speed": the vehicle's speed, units per second; below 0 rolls back
    float wheelRadius = 0.35f;  // "wheelRadius": units [Limit: != 0]

    // Degrees a wheel turns in `seconds` at the current speed (0 for a zero radius).
    float turnDegrees(float seconds) const;

    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    bool radiusLogged_ = false;
};
