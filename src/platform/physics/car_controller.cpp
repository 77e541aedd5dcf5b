// The car: front wheels steer, the chosen axle drives, all four brake; no control means parked.
#include "platform/physics/car_controller.h"

#include <algorithm>

namespace platform {

// Turns driving input into one command per wheel, relying on indices 0 and 1 being the front pair.
// The parked case returns early; otherwise steering, throttle and brake are worked out once and
// shared out. Drive and brake are divided by the wheels that take part, so the totals don't grow
// with the wheel count.
void CarController::describe(Describer& d) {
    VehicleController::describe(d);
    MALLDAY_FIELDS(d, canControl);
    MALLDAY_FIELDS(d, drive);  // 0 rear, 1 front, 2 all
    MALLDAY_FIELDS(d, handbrakeDeceleration);
}

void CarController::controlStep(std::vector<WheelCommand>& commands, float dt) {
    int count = int(commands.size());
    if (!canControl) {
        // Parked: every wheel on full brake, wheels left where they point.
        for (auto& c : commands) {
            c.steerDegrees = steerAngle();
            c.brakeDeceleration = brakeDeceleration / float(count);
        }
        return;
    }
    float steer = steerTowardsInput(dt);
    float throttle = limitedThrottle();
    float brake = std::clamp(input.brake, 0.0f, 1.0f) * brakeDeceleration;
    // The handbrake takes the rear wheels out of the drive: with Drive::All on four wheels, each
    // front wheel gets half the acceleration; with Drive::Rear no wheel is driven.
    auto driven = [&](int i) {
        bool front = i < 2;
        if (input.handbrake && !front) return false;
        return drive == Drive::All || (drive == Drive::Front) == front;
    };
    int drivenCount = 0;
    for (int i = 0; i < count; ++i) drivenCount += driven(i) ? 1 : 0;
    int rearCount = std::max(count - 2, 0);
    for (int i = 0; i < count; ++i) {
        WheelCommand& c = commands[std::size_t(i)];
        if (wheelSteers(i)) c.steerDegrees = steer;
        if (driven(i) && drivenCount > 0) c.driveAcceleration = throttle * acceleration / float(drivenCount);
        c.brakeDeceleration = brake / float(count);
        if (input.handbrake && i >= 2) c.brakeDeceleration += handbrakeDeceleration / float(rearCount);
        // Coasting overwrites the zero brake set above.
        if (throttle == 0.0f && brake == 0.0f && !input.handbrake)
            c.brakeDeceleration = rollingDeceleration / float(count);
    }
}

}  // namespace platform
