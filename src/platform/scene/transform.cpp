// World and local placement maths.
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/scene/scene_object.h"

namespace platform {

// Derives world position, rotation, scale and matrices from local values through the parent chain,
// and turns world values back into local ones when they are set. Setters store only local values
// and then call changed(), which counts the change, reports watched transforms and marks the
// subtree stale. A const getter refreshes its own stale value, reading the parent's first, and
// clears that value's bit, so even reads write to the caches.
glm::vec3 eulerDegreesFromQuat(glm::quat q) {
    glm::mat4 m = glm::mat4_cast(q);
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(m, yaw, pitch, roll);
    // Extraction hands out yaw first, but the vector is in X, Y, Z order, as quatFromEulerDegrees
    // takes it.
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    // With forward along up the cross product vanishes, so world Z stands in: forward and up both
    // (0, 1, 0) give r = (-1, 0, 0) and u = (0, 0, 1). If forward lies along Z too, the next line
    // settles on X.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: +X, +Y, +Z
    return glm::normalize(glm::quat_cast(basis));
}

glm::vec3 Transform::localEulerDegrees() const { return eulerDegreesFromQuat(localRotation_); }
void Transform::setLocalEulerDegrees(glm::vec3 degrees) {
    localRotation_ = quatFromEulerDegrees(degrees);
    changed();
}

namespace {
std::vector<Transform*> movedWatched;  // main thread only, like the scene itself
}  // namespace

Transform::~Transform() {
    // reported_ is true exactly while this pointer is in the list, so the find succeeds. A list
    // already handed out by takeMovedWatched is not touched.
    if (reported_) movedWatched.erase(std::find(movedWatched.begin(), movedWatched.end(), this));
}

void Transform::addWatches(int delta) {
    watchesHere_ += delta;
    // The walk starts at the owner itself, so watchedBelow_ includes the watches placed here.
    for (SceneObject* o = &owner_; o; o = o->parent()) o->transform().watchedBelow_ += delta;
}

// Follows the parent links as they stand: a sign of -1 has to run before the object is detached,
// and +1 after it is attached.
void Transform::carryWatchesToParents(int sign) {
    if (watchedBelow_ == 0) return;
    for (SceneObject* o = owner_.parent(); o; o = o->parent()) o->transform().watchedBelow_ += sign * watchedBelow_;
}

void Transform::reportMoved() {
    reported_ = true;
    movedWatched.push_back(this);
}

void Transform::takeMovedWatched(std::vector<Transform*>& out) {
    out.swap(movedWatched);
    movedWatched.clear();
    // Clearing the flag lets the next change put the transform on the new list.
    for (Transform* t : out) t->reported_ = false;
}

void Transform::markSubtreeStale() {
    stale_ = kAllStale;
    // The children's own values stay as they were: only their world values go stale.
    for (int i = 0, n = owner_.childCount(); i < n; ++i) {
        Transform& child = owner_.child(i)->transform();
        // A fully stale child can be skipped with all below it: refreshing any value there also
        // refreshes one in its parent, so no descendant can hold a fresh value under it.
        if (child.stale_ != kAllStale) child.markSubtreeStale();
    }
}

glm::mat4 Transform::localMatrix() const {
    // Translation, rotation and scale written out as the columns they make: every animated bone
    // needs this each drawn frame, and the three full 4x4 products it replaces cost several times
    // as much for the same numbers (their extra terms only ever add zeros).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
    m[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
    m[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

const glm::mat4& Transform::worldMatrix() const {
    if (stale_ & kMatrixStale) {
        SceneObject* parent = owner_.parent();
        const glm::mat4 local = localMatrix();
        if (!parent) {
            worldMatrix_ = local;
        } else {
            // The parent's matrix times an affine local one: the local bottom row is (0, 0, 0, 1),
            // so the products with its zeros are left out.
            const glm::mat4& p = parent->transform().worldMatrix();
            // The axis columns have w = 0 and so take no parent translation; the position column
            // has w = 1 and adds p[3].
            for (int i = 0; i < 3; ++i) worldMatrix_[i] = p[0] * local[i][0] + p[1] * local[i][1] + p[2] * local[i][2];
            worldMatrix_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
        }
        stale_ &= ~kMatrixStale;
    }
    return worldMatrix_;
}

const glm::mat4& Transform::inverseWorldMatrix() const {
    if (stale_ & kInverseStale) {
        inverseWorldMatrix_ = glm::inverse(worldMatrix());
        stale_ &= ~kInverseStale;
    }
    return inverseWorldMatrix_;
}

glm::vec3 Transform::position() const {
    if (stale_ & kPositionStale) {
        SceneObject* parent = owner_.parent();
        // Uses the parent's matrix, not this one's, so reading a position never builds the
        // object's own matrix.
        worldPosition_ =
            parent ? glm::vec3(parent->transform().worldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
        stale_ &= ~kPositionStale;
    }
    return worldPosition_;
}

glm::quat Transform::workOutRotation() const {
    SceneObject* parent = owner_.parent();
    // Parent on the left, since the local rotation applies first; normalizing at each level keeps
    // rounding from building up down the chain.
    worldRotation_ = parent ? glm::normalize(parent->transform().rotation() * localRotation_) : localRotation_;
    stale_ &= ~kRotationStale;
    return worldRotation_;
}

void Transform::setPosition(glm::vec3 world) {
    SceneObject* parent = owner_.parent();
    // For a parent at (10, 0, 0) with scale 2 and no rotation, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    localPosition_ = parent ? glm::vec3(parent->transform().inverseWorldMatrix() * glm::vec4(world, 1.0f)) : world;
    changed();
}

void Transform::setRotation(glm::quat world) {
    SceneObject* parent = owner_.parent();
    // Undoes the product in workOutRotation: under a parent yawed 90 degrees, a world yaw of 120
    // is stored as 30.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
    changed();
}

glm::vec3 Transform::eulerDegrees() const { return eulerDegreesFromQuat(rotation()); }
void Transform::setEulerDegrees(glm::vec3 degrees) { setRotation(quatFromEulerDegrees(degrees)); }

glm::vec3 Transform::lossyScale() const {
    if (stale_ & kScaleStale) {
        SceneObject* parent = owner_.parent();
        // Multiplied per axis without regard to rotation, so under a rotated child of an unevenly
        // scaled parent it can differ from the stretch in worldMatrix().
        worldScale_ = parent ? parent->transform().lossyScale() * localScale_ : localScale_;
        stale_ &= ~kScaleStale;
    }
    return worldScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const { return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(inverseWorldMatrix() * glm::vec4(world, 1.0f));
}
// Rotation only: scale and position have no effect, so the length is kept.
glm::vec3 Transform::transformDirection(glm::vec3 local) const { return rotation() * local; }

void Transform::rotate(glm::vec3 axis, float radians) {
    // Multiplying on the right makes the axis local. It must not be zero, as normalizing it would
    // give NaN.
    localRotation_ = glm::normalize(localRotation_ * glm::angleAxis(radians, glm::normalize(axis)));
    changed();
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    // A target at the object's own position gives the identity world rotation, through
    // lookRotation's short-length case.
    setRotation(lookRotation(worldTarget - position(), worldUp));
}

}  // namespace platform
