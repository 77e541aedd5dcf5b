// The vehicle follow camera: swings round behind its target with damping and looks at it.
#include "platform/cameras/vehicle_follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Eases only the heading and the height; the horizontal position is worked out afresh from the
// target each frame. onAfterFrame brings both towards the target's values, or takes them over at
// once while snap_ is set, then places the camera behind the target and aims it.
float yawOf(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// Linear approach between angles in degrees, the short way round.
float approachAngle(float from, float to, float t) {
    // From 170 to -170 the raw difference of -340 becomes 20, so the camera swings 20 degrees and
    // not almost a full circle.
    float delta = std::remainder(to - from, 360.0f);
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void VehicleFollowCamera::describe(Describer& d) {
    MALLDAY_FIELDS(d, target, distance, height, damping, heightDamping, lookHeight);
    MALLDAY_OPERATIONS(d, setTarget);
}

void VehicleFollowCamera::setTarget(SceneObject* object) {
    target = object;
    snap_ = true;
}

void VehicleFollowCamera::onAfterFrame() {
    SceneObject* followed = target.get();
    // Without a target the camera stays put, and a pending snap waits for one.
    if (!followed) return;
    const Transform& t = followed->transform();
    glm::vec3 at = t.position();
    float wantedYaw = yawOf(t.forward());
    float wantedHeight = at.y + height;
    float dt = float(clock().deltaTime());
    if (snap_) {
        yaw_ = wantedYaw;
        heightNow_ = wantedHeight;
        snap_ = false;
    } else {
        // Damping 3 at 1/60 s closes 5% of the angle per frame.
        yaw_ = approachAngle(yaw_, wantedYaw, damping * dt);
        heightNow_ += (wantedHeight - heightNow_) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    }
    // Yaw 0 faces +z, so -z turned by the yaw points behind the target.
    glm::vec3 back = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, -1);
    glm::vec3 place = at + back * distance;
    // Replaces the height with the eased one, so bumps reach the camera softened.
    place.y = heightNow_;
    Transform& own = transform();
    own.setPosition(place);
    own.lookAt(at + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace platform
