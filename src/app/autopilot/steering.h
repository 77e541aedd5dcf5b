// How the autopilot turns a way to go into the player's controls: the walking stick's two axes,
// and the steering, throttle and brake of a vehicle following a course of corners.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace autopilot {

// Ground directions are (x, z); a yaw of 0 looks along +z, 90 along +x.
float yawOf(glm::vec2 direction);                // degrees
float angleBetween(float fromYaw, float toYaw);  // -180..180 degrees, positive to the right

struct Stick {
    float horizontal = 0.0f;  // "Horizontal"
    float vertical = 0.0f;    // "Vertical"
};

// The stick that sends the walking character along `direction`: the character turns to the
// camera's heading, plus a quarter turn per unit of Horizontal, and pulling back turns it round.
Stick stickFor(glm::vec2 direction, float cameraYaw);

struct Pedals {
    float steering = 0.0f;  // "Horizontal"
    float throttle = 0.0f;  // "Vertical": forwards 1; back -1 brakes, then reverses
    bool brake = false;     // the Brake button, held
};

// A vehicle following corners on the ground, slowing for sharp turns and walkers ahead and
// stopping at the last corner.
class Course {
public:
    struct Tuning {
        float cruise = 10.0f;       // m/s on a straight
        float corner = 4.5f;        // m/s through a sharp turn
        float arrive = 1.5f;        // m/s over the last metres
        float reach = 3.0f;         // an inner corner counts as passed this close
        float stopWithin = 1.0f;    // the last corner is reached this close
        float lookAhead = 5.0f;     // metres ahead the steering aims
        float deceleration = 3.0f;  // m/s² the speed plan allows for braking
        // On the last leg, follow the line from the corner before into the goal (and on past
        // it) instead of aiming at the goal point: the vehicle ends lined up with that leg, as
        // a bay asks.
        bool holdLastLine = false;
    };

    Course() = default;
    Course(std::vector<glm::vec2> corners, Tuning tuning);

    // One look at the road: where the vehicle is, which way it faces, its forward speed, and
    // how far ahead (metres) something is in the way (negative: nothing).
    Pedals drive(glm::vec2 position, float yaw, float speed, float obstacleAhead);

    bool arrived() const { return arrived_; }
    bool empty() const { return corners_.empty(); }
    const std::vector<glm::vec2>& corners() const { return corners_; }
    std::size_t next() const { return next_; }
    float remaining(glm::vec2 position) const;  // metres left along the course

private:
    std::vector<glm::vec2> corners_;
    Tuning tuning_;
    std::size_t next_ = 0;
    bool arrived_ = false;
};

}  // namespace autopilot
