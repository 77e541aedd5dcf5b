// Position, rotation and scale of a scene object, local to its parent and in the world.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace platform {

class SceneObject;

// Local values are stored; world values are derived through the parent chain when first asked
// for and kept until this transform or a parent changes (a change marks the subtree). Units
// are metres and radians; +Y is up and +Z is forward (left-handed reading of glm's right-handed
// maths: forward() is the local +Z axis in the world).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(glm::quat r) {
        localRotation_ = glm::normalize(r);
        changed();
    }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    // Euler angles in degrees (pitch X, yaw Y, roll Z), as scene files write them.
    glm::vec3 localEulerDegrees() const;
    void setLocalEulerDegrees(glm::vec3 degrees);

    glm::vec3 position() const;
    // Inline while it holds: read every frame for every walker and body, and a call would hand the
    // quaternion back split over two registers.
    glm::quat rotation() const { return (stale_ & kRotationStale) ? workOutRotation() : worldRotation_; }
    void setPosition(glm::vec3 world);
    void setRotation(glm::quat world);
    glm::vec3 eulerDegrees() const;
    void setEulerDegrees(glm::vec3 degrees);

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const;
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // world +Z of this object
    glm::vec3 right() const;    // world +X
    glm::vec3 up() const;       // world +Y

    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const;

    void translate(glm::vec3 worldOffset) { setPosition(position() + worldOffset); }
    void rotate(glm::vec3 axis, float radians);  // about a local axis
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    SceneObject& owner() const { return owner_; }

    // This transform's own local values or its parent changed: its world values and those of
    // everything under it are out of date.
    void changed() {
        ++changes_;
        if (watchedBelow_ != 0 && !reported_) reportMoved();
        if (stale_ != kAllStale) markSubtreeStale();
    }
    // Counts the changes above (setting a value it already had counts too): when this count and
    // every parent's are what they were, the object has not moved.
    std::uint32_t changeCount() const { return changes_; }

    // Watches: a system that keeps something placed by this object's pose (the physics world's
    // colliders) hears of changes instead of looking at every such object each step. A watch
    // counts on this transform and on every one above it; a change to a transform with a watch on
    // it or below it puts that transform once on the moved list (unwatched transforms, such as
    // bones, pay one test). Reparenting carries the counts along.
    void watch() { addWatches(1); }
    void unwatch() { addWatches(-1); }
    int watchesHere() const { return watchesHere_; }
    bool watchedAtOrBelow() const { return watchedBelow_ != 0; }
    // Hands over the watched transforms changed since the last call (each once, in the order they
    // first changed); a transform that goes away leaves the list.
    static void takeMovedWatched(std::vector<Transform*>& out);

private:
    friend class SceneObject;
    void addWatches(int delta);
    // The counts of watches at and below this transform, joined to or taken from the parents'.
    void carryWatchesToParents(int sign);
    void reportMoved();

    // Which cached world values need working out again. A transform with every bit set has every
    // descendant fully stale too, so marking stops there.
    enum StaleBits : unsigned char {
        kMatrixStale = 1,
        kPositionStale = 2,
        kRotationStale = 4,
        kScaleStale = 8,
        kInverseStale = 16,
        kAllStale = 31,
    };
    void markSubtreeStale();
    glm::quat workOutRotation() const;  // through the parents, kept until something changes
    // The inverse of worldMatrix(), kept because children placed in world space (walkers on the
    // crowd, bodies after the physics step) all need their parent's every frame.
    const glm::mat4& inverseWorldMatrix() const;

    SceneObject& owner_;
    std::uint32_t changes_ = 0;
    int watchesHere_ = 0;
    int watchedBelow_ = 0;   // watches on this transform and everything under it
    bool reported_ = false;  // on the moved list now
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world values, each worked out exactly as the parent chain gives it when first read.
    mutable unsigned char stale_ = kAllStale;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 inverseWorldMatrix_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

// A rotation that looks along `forward` (+Z) with `up` as near to +Y as it can.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Rotation from Euler degrees applied as yaw (Y), then pitch (X), then roll (Z).
[[gnu::always_inline]] inline glm::quat quatFromEulerDegrees(glm::vec3 d) {
    // Yaw about Y, then pitch about X, then roll about Z: the order a driver or camera thinks in.
    // The product of the three half-angle rotations written out: every animated bone takes this
    // path each frame, and three separate rotations and their products cost twice as much. Always
    // inline: a call returns the quaternion split over two registers, and the caller reloading it
    // whole waits on the two stores (a sixth of the bones' posing at 500 walkers).
    // Most bones turn about one or two axes only: an angle of zero skips its sine and cosine.
    const glm::vec3 half = glm::radians(d) * 0.5f;
    auto cosSin = [](float a, float& c, float& s) {
        if (a == 0.0f) {
            c = 1.0f;
            s = 0.0f;
        } else {
            c = std::cos(a);
            s = std::sin(a);
        }
    };
    float cy, sy, cx, sx, cz, sz;
    cosSin(half.y, cy, sy);
    cosSin(half.x, cx, sx);
    cosSin(half.z, cz, sz);
    // Yaw then pitch: (w, x, y, z) = (cy cx, cy sx, sy cx, -sy sx).
    const float w = cy * cx, x = cy * sx, y = sy * cx, z = -sy * sx;
    return glm::quat(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

glm::vec3 eulerDegreesFromQuat(glm::quat rotation);

}  // namespace platform
