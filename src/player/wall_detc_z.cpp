// The wall-aware child camera.
#include "player/wall_detc_z.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "player/line_of_sight.h"

// Eases the object towards a point behind its target at the distance the line of sight allows,
// reading its rotation but leaving it unchanged.
float wallDetcZ::AdjustLineOfSight(glm::vec3 pivot, glm::vec3 direction) const {
    return lineOfSightDistance(pivot, direction, distance, lineOfSightMask);
}

void wallDetcZ::onFirstFrame() {
    if (!target) target = object().parent();
}

void wallDetcZ::onAfterFrame() {
    if (!target) return;
    const glm::vec3 direction = transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 pivot = target->transform().position();
    const glm::vec3 wanted = pivot + direction * AdjustLineOfSight(pivot, direction);
    // At the default rate a 0.02 s frame closes 20% of the gap; the clamp makes a 0.25 s frame
    // land on the point instead of overshooting.
    const float t = std::clamp(smooth * float(platform::clock().deltaTime()), 0.0f, 1.0f);
    const glm::vec3 now = transform().position();
    transform().setPosition(now + (wanted - now) * t);
}

void wallDetcZ::describe(platform::Describer& d) { MALLDAY_FIELDS(d, target, distance, lineOfSightMask, smooth); }
