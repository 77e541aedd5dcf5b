// Conversions between glm and Bullet types, and a rigid pose. Platform-internal.
#pragma once

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/transform.h"

namespace platform::detail {

// Carries vectors, rotations and poses between glm and Bullet, with Pose as the scale-free form
// both sides share. Quaternions need care: Bullet's constructor takes x, y, z, w and glm's takes w
// first. Pose arithmetic assumes unit rotations, so results are normalized where rounding could
// build up.
inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }

// Position and rotation without scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 apply(glm::vec3 local) const { return position + rotation * local; }
    // Applies `local` first: a pose at (10, 0, 0) turned 90 degrees about y takes a local position
    // (1, 0, 0) to (10, 0, -1).
    Pose operator*(const Pose& local) const {
        return {apply(local.position), glm::normalize(rotation * local.rotation)};
    }
    Pose inverse() const {
        // The conjugate is the inverse only for a unit quaternion.
        glm::quat inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
    // Close enough that nobody moved it (rounding from the transform's matrices stays below this).
    bool near(const Pose& other) const {
        glm::vec3 d = position - other.position;
        // q and -q are the same rotation, hence the absolute value.
        float dot = std::abs(glm::dot(rotation, other.rotation));
        // The distance is squared: 1e-10 means 1e-5 units.
        return glm::dot(d, d) < 1e-10f && dot > 1.0f - 1e-7f;
    }
};

inline btTransform toBt(const Pose& pose) { return btTransform(toBt(pose.rotation), toBt(pose.position)); }
inline Pose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))}; }

inline Pose worldPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }
inline void setWorldPose(Transform& transform, const Pose& pose) {
    transform.setPosition(pose.position);
    transform.setRotation(pose.rotation);
}

}  // namespace platform::detail
