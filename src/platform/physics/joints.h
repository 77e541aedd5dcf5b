// Joints between two bodies (or a body and the world): hinge, character (cone and twist) and fixed.
//
// A joint sits on an object with a Rigidbody and ties it to connectedBody (empty: to a fixed point
// in the world). The pose of both bodies when the joint is made is its rest pose; a joint is made
// again from the current pose whenever one of its bodies comes back into the world or changes
// between kinematic and dynamic. Joints between kinematic bodies hold nothing: a ragdoll of
// kinematic limbs follows its animation and falls, joined, once its limbs are released.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/record_pool.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

namespace detail {
struct JointRecord;
class PhysicsWorld;
}  // namespace detail

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;      // empty: joined to the world
    glm::vec3 anchor{0.0f};            // in this object's local space
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // local; the hinge axis, or the twist axis of a character joint
    bool enableCollision = false;      // whether the two joined bodies still collide

    ~Joint() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

protected:
    Joint() = default;

private:
    friend class detail::PhysicsWorld;
    detail::RecordHandle<detail::JointRecord> record_;  // its record in the world, null while out of one
};

class HingeJoint final : public Joint {
    MALLDAY_COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    float minAngle = -45.0f;  // degrees about axis, from the rest pose
    float maxAngle = 45.0f;

    void describe(Describer& d) override;
};

// A limb joint: twist about axis within [lowTwistLimit, highTwistLimit], swing away from it within
// swing1Limit (about swingAxis) and swing2Limit (about the third axis).
class CharacterJoint final : public Joint {
    MALLDAY_COMPONENT(CharacterJoint)
public:
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // local
    float lowTwistLimit = -20.0f;           // degrees
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

    void describe(Describer& d) override;
};

class FixedJoint final : public Joint {
    MALLDAY_COMPONENT(FixedJoint)
};

}  // namespace platform
