// The line-of-sight ray and the damped yaw of the follow cameras.
#include "player/line_of_sight.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

float lineOfSightDistance(glm::vec3 pivot, glm::vec3 direction, float distance, platform::LayerMask mask) {
    if (mask == platform::kNoLayers || !(distance > 0.0f)) return distance;
    for (const platform::RaycastHit& hit :
         platform::Physics::raycastAll(pivot, direction, distance, mask, platform::TriggerHits::Ignore))
        if (!hit.rigidbody) return hit.distance;
    return distance;
}

bool hitBelongsTo(const platform::SceneObject* hit, const platform::SceneObject* object) {
    for (; hit; hit = hit->parent())
        if (hit == object) return true;
    return false;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Aim at the equivalent of the target nearest the current angle.
    target = current + std::remainder(target - current, 360.0f);
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // A spring critically damped at 2 / smoothTime, integrated with a rational approximation of
    // its exponential decay, which stays stable for any frame time.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}
