// Turning, easing and wall-aware placing of the orbit camera.
#include "platform/cameras/third_person_orbit_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
// Keeps two look angles and a set of eased offsets, and derives the camera's position and rotation
// from them. onAfterFrame turns the angles and calls place, which eases towards the wanted values,
// shortens the distance for walls and writes the transform. The target setters only store wanted
// values, so their effect shows from the next place. The look-axis source is shared by all cameras
// of this type.
ThirdPersonOrbitCamera::AxisSource& axisSource() {
    static ThirdPersonOrbitCamera::AxisSource source;
    return source;
}

bool isUnder(const SceneObject* object, const SceneObject* root) {
    // The walk starts at the object itself, so the root counts as under itself; a null object
    // gives false.
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void ThirdPersonOrbitCamera::setLookAxisSource(AxisSource source) { axisSource() = std::move(source); }

float ThirdPersonOrbitCamera::readAxis(const std::string& name) const {
    // An empty axis name switches that axis off, even when the game has set a source.
    if (name.empty()) return 0.0f;
    if (axisSource()) return axisSource()(name);
    return input().axis(name);
}

void ThirdPersonOrbitCamera::onWake() {
    smoothPivotOffset_ = targetPivotOffset_ = pivotOffset;
    smoothCamOffset_ = targetCamOffset_ = camOffset;
    targetMaxVerticalAngle_ = maxVerticalAngle;
    if (Camera* camera = object().getComponent<Camera>()) defaultFov_ = targetFov_ = camera->fieldOfView;
    angleH_ = startAngle;
    // A start angle of 0 means the player's heading: forward (1, 0, 0) gives atan2(1, 0), or 90
    // degrees. A forward pointing straight up or down has no heading and leaves 0.
    if (startAngle == 0.0f && player) {
        glm::vec3 f = player->transform().forward();
        if (f.x != 0.0f || f.z != 0.0f) angleH_ = glm::degrees(std::atan2(f.x, f.z));
    }
    shownDistance_ = glm::length(camOffset);
    snap();
}

// Kept inside 1 to 179 because a perspective lens breaks down at 0 and 180 degrees.
void ThirdPersonOrbitCamera::setTargetFieldOfView(float degrees) { targetFov_ = std::clamp(degrees, 1.0f, 179.0f); }
void ThirdPersonOrbitCamera::resetFieldOfView() { targetFov_ = defaultFov_; }
void ThirdPersonOrbitCamera::setTargetOffsets(glm::vec3 pivot, glm::vec3 camera) {
    targetPivotOffset_ = pivot;
    targetCamOffset_ = camera;
}
void ThirdPersonOrbitCamera::resetTargetOffsets() {
    targetPivotOffset_ = pivotOffset;
    targetCamOffset_ = camOffset;
}
// Not eased: if the current angle is above the new maximum, the next onAfterFrame clamps it in one
// step.
void ThirdPersonOrbitCamera::setMaxVerticalAngle(float degrees) { targetMaxVerticalAngle_ = degrees; }
void ThirdPersonOrbitCamera::resetMaxVerticalAngle() { targetMaxVerticalAngle_ = maxVerticalAngle; }

float ThirdPersonOrbitCamera::currentPivotDistance(glm::vec3 pivot) const {
    return glm::length(smoothPivotOffset_ - pivot);
}

float ThirdPersonOrbitCamera::clearDistance(glm::vec3 from, glm::vec3 direction, float length) const {
    const SceneObject* self = player.get();
    // The player's and the camera's own colliders do not count as walls. The first other hit is
    // returned, which relies on the hits coming nearest first.
    for (const RaycastHit& hit : Physics::raycastAll(from, direction, length, wallMask, TriggerHits::Ignore))
        if (!isUnder(hit.object, self) && !isUnder(hit.object, &object())) return hit.distance;
    return length;
}

void ThirdPersonOrbitCamera::onAfterFrame() {
    const float dt = float(Clock::current().deltaTime());
    // The axis is a rate, so it is scaled by time: full deflection at 240 degrees per second turns
    // 4 degrees in a 1/60 s frame.
    angleH_ += std::clamp(readAxis(lookXAxis), -1.0f, 1.0f) * horizontalAimingSpeed * dt;
    angleV_ += std::clamp(readAxis(lookYAxis), -1.0f, 1.0f) * verticalAimingSpeed * dt;
    InputSystem& in = input();
    // Pointer movement is already a per-frame amount and is not scaled by dt, so the check on dt
    // is what stops the mouse turning a paused camera.
    if (dt > 0.0f && !mouseLookKey.empty() && in.keyHeld(mouseLookKey)) {
        angleH_ += in.pointerDelta().x * mouseDegreesPerPixel;
        angleV_ -= in.pointerDelta().y * mouseDegreesPerPixel;  // window y grows downwards
    }
    // Wraps to -180..180, so 190 becomes -170. The angle is used directly and not eased, so the
    // wrap does not show.
    angleH_ = std::remainder(angleH_, 360.0f);
    // std::clamp requires the minimum to be no greater than the maximum, so a wanted maximum must
    // not go below minVerticalAngle.
    angleV_ = std::clamp(angleV_, minVerticalAngle, targetMaxVerticalAngle_);
    place(dt);
}

void ThirdPersonOrbitCamera::snap() {
    smoothPivotOffset_ = targetPivotOffset_;
    smoothCamOffset_ = targetCamOffset_;
    shownDistance_ = glm::length(smoothCamOffset_);
    place(0.0f);
}

void ThirdPersonOrbitCamera::place(float dt) {
    // The share of each gap closed this frame: 10 per second at 1/60 s closes a sixth. The clamp
    // prevents overshoot on long frames, and a dt of 0, as from snap, leaves the lens unchanged.
    const float ease = std::clamp(smooth * dt, 0.0f, 1.0f);
    smoothPivotOffset_ += (targetPivotOffset_ - smoothPivotOffset_) * ease;
    smoothCamOffset_ += (targetCamOffset_ - smoothCamOffset_) * ease;
    if (Camera* camera = object().getComponent<Camera>())
        camera->fieldOfView += (targetFov_ - camera->fieldOfView) * ease;
    if (!player) return;

    const glm::quat yaw = quatFromEulerDegrees({0.0f, angleH_, 0.0f});
    const glm::quat aim = quatFromEulerDegrees({-angleV_, angleH_, 0.0f});
    // Only yaw turns the pivot, so looking up or down does not swing it around the player.
    const glm::vec3 pivot = player->transform().position() + yaw * smoothPivotOffset_;
    const glm::vec3 offset = aim * smoothCamOffset_;
    const float wanted = glm::length(offset);
    // An offset of almost no length has no direction to normalise, so straight back along the view
    // is used.
    glm::vec3 direction = wanted > 1e-4f ? offset / wanted : aim * glm::vec3(0, 0, -1);

    // In front of a wall at once; back out smoothly when the way is clear again.
    const float clear = clearDistance(pivot, direction, wanted + wallMargin);
    blocked_ = clear < wanted + wallMargin;
    // With 3 m wanted and a 0.3 m margin, a wall at 2.5 m allows 2.2 m, and one at 3.1 m, behind
    // the wanted spot, still allows only 2.8 m. The floor of 0.05 keeps the camera from passing to
    // the other side of the pivot.
    const float allowed = blocked_ ? std::max(clear - wallMargin, 0.05f) : wanted;
    if (allowed < shownDistance_ || dt == 0.0f) shownDistance_ = allowed;
    else shownDistance_ += (allowed - shownDistance_) * ease;

    transform().setPosition(pivot + direction * shownDistance_);
    transform().setRotation(aim);
}

void ThirdPersonOrbitCamera::describe(Describer& d) {
    MALLDAY_FIELDS(d, player, pivotOffset, camOffset, smooth, horizontalAimingSpeed, verticalAimingSpeed,
                   maxVerticalAngle, minVerticalAngle, lookXAxis, lookYAxis, mouseLookKey, mouseDegreesPerPixel,
                   wallMask, wallMargin, startAngle);
    d.operation("resetFieldOfView", [this] { resetFieldOfView(); });
    d.operation("resetTargetOffsets", [this] { resetTargetOffsets(); });
    MALLDAY_OPERATIONS(d, horizontalAngle, verticalAngle, targetFieldOfView, wallInTheWay);
}

}  // namespace platform
