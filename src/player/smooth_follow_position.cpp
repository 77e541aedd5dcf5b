// The walking camera's place: x and z straight behind the target, y eased towards its height.
#include "player/smooth_follow_position.h"

#include <algorithm>

#include "platform/engine/engine.h"

void smoothFollowPosition::onAfterFrame() {
    if (!target) return;
    const glm::vec3 followed = target->transform().position();
    const float wantedHeight = followed.y + height;
    const glm::vec3 now = transform().position();
    const float t = std::clamp(heightDamping * float(platform::clock().deltaTime()), 0.0f, 1.0f);
    glm::vec3 placed = followed - glm::vec3(0.0f, 0.0f, 1.0f) * distance;
    placed.y = now.y + (wantedHeight - now.y) * t;
    transform().setPosition(placed);
}

void smoothFollowPosition::describe(platform::Describer& d) {
    d.field("target", target);
    d.field("distance", distance);
    d.field("height", height);
    d.field("heightDamping", heightDamping);
}
