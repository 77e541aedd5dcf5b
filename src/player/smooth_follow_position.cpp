// The walking camera's place: x and z straight behind the target, y eased towards its height,
// closer inside buildings and never behind a wall.
#include "player/smooth_follow_position.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "player/line_of_sight.h"

const CameraCloseUpArea* smoothFollowPosition::areaHolding(glm::vec3 point) const {
    const CameraCloseUpArea* best = nullptr;
    for (const auto& area : closeUpAreas)
        if (area && area->isActiveAndEnabled() && area->holds(point) && (!best || area->volume() < best->volume()))
            best = area.get();
    return best;
}

void smoothFollowPosition::onAfterFrame() {
    if (!target) return;
    const glm::vec3 followed = target->transform().position();
    const float dt = float(platform::clock().deltaTime());
    const CameraCloseUpArea* area = areaHolding(followed);
    const float wantedDistance = area ? area->distance : distance;
    const float wantedOffset = area ? area->height : height;
    // Moved by someone else (a cut-scene, a restart): ease on from where it now stands.
    if (started_ && glm::distance(transform().position(), lastPlaced_) > 1e-3f) openY_ = transform().position().y;
    if (!started_) {
        started_ = true;
        distanceNow_ = wantedDistance;
        heightNow_ = wantedOffset;
        openY_ = transform().position().y;
    } else {
        const float ease = std::clamp(closeUpRate * dt, 0.0f, 1.0f);
        distanceNow_ += (wantedDistance - distanceNow_) * ease;
        heightNow_ += (wantedOffset - heightNow_) * ease;
    }
    const float wantedHeight = followed.y + heightNow_;
    const float t = std::clamp(heightDamping * dt, 0.0f, 1.0f);
    glm::vec3 placed = followed - glm::vec3(0.0f, 0.0f, 1.0f) * distanceNow_;
    placed.y = openY_ + (wantedHeight - openY_) * t;
    openY_ = placed.y;

    // A wall between the character and the camera: stand in front of its face instead. Walls stand
    // still, so while neither end of the line moves the last answer holds, for a quarter of a second
    // (a wall switched on beside a character standing still is seen then).
    const glm::vec3 open = placed;
    if (lineOfSightMask != platform::kNoLayers && open == lastOpen_ && followed == lastFollowed_ &&
        ++framesOnLastAnswer_ < kFramesOnOneAnswer) {
        placed = lastPulled_;
    } else if (lineOfSightMask != platform::kNoLayers) {
        const glm::vec3 pivot = followed + glm::vec3(0.0f, lookHeight, 0.0f);
        const glm::vec3 out = placed - pivot;
        const float length = glm::length(out);
        if (length > 1e-4f) {
            const glm::vec3 direction = out / length;
            for (const platform::RaycastHit& hit : platform::Physics::raycastAll(
                     pivot, direction, length + wallMargin, lineOfSightMask, platform::TriggerHits::Ignore)) {
                if (hit.rigidbody || hitBelongsTo(hit.object, target.get())) continue;
                placed = pivot + direction * std::clamp(hit.distance - wallMargin, 0.0f, length);
                break;
            }
        }
    }
    if (open != lastOpen_ || followed != lastFollowed_ || framesOnLastAnswer_ >= kFramesOnOneAnswer)
        framesOnLastAnswer_ = 0;
    lastOpen_ = open;
    lastFollowed_ = followed;
    lastPulled_ = placed;
    transform().setPosition(placed);
    lastPlaced_ = placed;
    // Trees, lamps and parked vehicles in the way fade for this frame.
    if (auto* eye = object().getComponent<platform::Camera>())
        eye->keepInSight(followed + glm::vec3(0.0f, lookHeight, 0.0f));
}

void smoothFollowPosition::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, target, distance, height, heightDamping, lineOfSightMask, lookHeight, wallMargin, closeUpAreas,
                   closeUpRate);
}
