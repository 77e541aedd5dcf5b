// The stick and the pedals the autopilot holds.
#include "app/autopilot/steering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace autopilot {
namespace {
constexpr float kDegrees = 57.2957795f;
}

float yawOf(glm::vec2 direction) { return std::atan2(direction.x, direction.y) * kDegrees; }

float angleBetween(float fromYaw, float toYaw) {
    float a = std::fmod(toYaw - fromYaw, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

Stick stickFor(glm::vec2 direction, float cameraYaw) {
    if (glm::length(direction) < 1e-4f) return {};
    float turn = angleBetween(cameraYaw, yawOf(direction));
    // Ahead or to a side: push up and across. Behind: pull back, which faces the character the
    // other way, so the sideways push mirrors.
    if (std::abs(turn) <= 90.0f) return {turn / 90.0f, 1.0f};
    if (turn > 0.0f) return {(180.0f - turn) / 90.0f, -1.0f};
    return {(-180.0f - turn) / 90.0f, -1.0f};
}

Course::Course(std::vector<glm::vec2> corners, Tuning tuning) : corners_(std::move(corners)), tuning_(tuning) {}

float Course::remaining(glm::vec2 position) const {
    if (next_ >= corners_.size()) return 0.0f;
    float total = glm::distance(position, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) total += glm::distance(corners_[i - 1], corners_[i]);
    return total;
}

Pedals Course::drive(glm::vec2 position, float yaw, float speed, float obstacleAhead) {
    if (corners_.empty() || arrived_) return {0.0f, 0.0f, true};
    // Pass corners the vehicle has come close to, or has already gone by.
    while (next_ + 1 < corners_.size()) {
        glm::vec2 corner = corners_[next_], after = corners_[next_ + 1];
        bool close = glm::distance(position, corner) < tuning_.reach;
        bool beyond = glm::dot(position - corner, after - corner) > 0.0f &&
                      glm::distance(position, after) < glm::distance(corner, after);
        if (!close && !beyond) break;
        ++next_;
    }
    const glm::vec2 goal = corners_.back();
    const bool last = next_ + 1 == corners_.size();
    const float toGoal = glm::distance(position, goal);
    if (last && toGoal < tuning_.stopWithin) {
        arrived_ = true;
        return {0.0f, 0.0f, true};
    }

    // Aim at a point lookAhead along the course (past the next corner when it is near).
    glm::vec2 aim = corners_[next_];
    float left = tuning_.lookAhead - glm::distance(position, aim);
    for (std::size_t i = next_ + 1; left > 0.0f && i < corners_.size(); ++i) {
        glm::vec2 from = corners_[i - 1], to = corners_[i];
        float length = glm::distance(from, to);
        if (length <= 1e-4f) continue;
        aim = from + (to - from) * std::min(1.0f, left / length);
        left -= length;
    }
    if (last) aim = goal;
    if (last && tuning_.holdLastLine && corners_.size() > 1) {
        const glm::vec2 from = corners_[corners_.size() - 2];
        const glm::vec2 along = goal - from;
        const float length = glm::length(along);
        if (length > 1e-3f) {
            const glm::vec2 dir = along / length;
            const float onLine = glm::dot(position - from, dir);
            aim = from + dir * (onLine + 1.5f);
        }
    }
    float turn = angleBetween(yaw, yawOf(aim - position));
    const bool backing = std::abs(turn) > 100.0f && toGoal < 8.0f;

    // Speed plan: slow enough to stop at the goal, take the next corner, or halt short of an
    // obstacle; slower while the nose points well off the way.
    float limit = tuning_.cruise;
    auto stopFrom = [this](float metres) { return std::sqrt(2.0f * tuning_.deceleration * std::max(metres, 0.0f)); };
    limit = std::min(limit, tuning_.arrive + stopFrom(remaining(position) - tuning_.stopWithin));
    if (!last) {
        glm::vec2 in = corners_[next_] - position, out = corners_[next_ + 1] - corners_[next_];
        if (glm::length(in) > 1e-3f && glm::length(out) > 1e-3f) {
            float bend = std::abs(angleBetween(yawOf(in), yawOf(out)));
            float cornerSpeed = bend > 30.0f ? tuning_.corner : tuning_.cruise;
            limit = std::min(limit, cornerSpeed + stopFrom(glm::length(in) - tuning_.reach));
        }
    }
    if (std::abs(turn) > 45.0f) limit = std::min(limit, tuning_.corner);
    if (obstacleAhead >= 0.0f) limit = std::min(limit, std::max(0.0f, stopFrom(obstacleAhead - 4.0f) - 0.5f));

    Pedals pedals;
    if (backing) {
        // The goal lies behind: back up towards it, steering the other way round.
        pedals.steering = std::clamp(-angleBetween(yaw + 180.0f, yawOf(aim - position)) / 30.0f, -1.0f, 1.0f);
        pedals.throttle = speed > -2.0f ? -0.6f : 0.0f;
        return pedals;
    }
    pedals.steering = std::clamp(turn / 30.0f, -1.0f, 1.0f);
    if (limit < 0.3f) {
        pedals.brake = speed > 0.05f || obstacleAhead >= 0.0f;
    } else if (speed < limit - 0.5f) {
        pedals.throttle = std::clamp((limit - speed) / 3.0f, 0.35f, 1.0f);
    } else if (speed > limit + 1.0f) {
        pedals.brake = true;
    }
    return pedals;
}

}  // namespace autopilot
