// Wheel spin: the right-hand wheels are mirrored, so they turn the other way in their own frames.
#include "player/vehicle_wheels_rotation.h"

#include <glm/trigonometric.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"

float VehicleWheelsRotation::turnDegrees(float seconds) const {
    if (wheelRadius == 0.0f) return 0.0f;
    return speed * seconds / wheelRadius * 57.29578f;
}

void VehicleWheelsRotation::onFrame() {
    if (wheelRadius == 0.0f) {
        // A zero radius would spin the wheels at an infinite rate: hold them and say so once.
        if (!radiusLogged_) platform::logError("VehicleWheelsRotation on " + object().path() + ": wheelRadius is 0");
        radiusLogged_ = true;
        return;
    }
    const float radians = glm::radians(turnDegrees(float(platform::clock().deltaTime())));
    const glm::vec3 axle(1.0f, 0.0f, 0.0f);
    if (FL) FL->transform().rotate(axle, radians);
    if (FR) FR->transform().rotate(axle, -radians);
    if (RL) RL->transform().rotate(axle, radians);
    if (RR) RR->transform().rotate(axle, -radians);
}

void VehicleWheelsRotation::describe(platform::Describer& d) { MALLDAY_FIELDS(d, FL, FR, RL, RR, speed, wheelRadius); }
