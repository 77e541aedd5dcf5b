// Joint components and the Bullet constraints behind them.
#include "platform/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {

Joint::~Joint() {
    if (record_) record_->world->remove(*this);
}

void Joint::describe(Describer& d) { MALLDAY_FIELDS(d, connectedBody, anchor, axis, enableCollision); }

void Joint::onEnable() {
    if (!object().getComponent<Rigidbody>())
        logError(object().path() + " (" + std::string(typeName()) + "): a joint needs a Rigidbody on its object");
    if (detail::PhysicsWorld* world = detail::worldOf(*this)) world->add(*this);
}

void Joint::onDisable() {
    if (record_) record_->world->remove(*this);
}

void HingeJoint::describe(Describer& d) {
    Joint::describe(d);
    MALLDAY_FIELDS(d, useLimits, minAngle, maxAngle);
}

void CharacterJoint::describe(Describer& d) {
    Joint::describe(d);
    MALLDAY_FIELDS(d, swingAxis, lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit);
}

namespace detail {
namespace {

// A rotation whose x axis is `primary` and whose y axis is as near `secondary` as it can be.
glm::quat basisFrom(glm::vec3 primary, glm::vec3 secondary) {
    glm::vec3 x = glm::length(primary) > 1e-6f ? glm::normalize(primary) : glm::vec3(1, 0, 0);
    glm::vec3 y = secondary - x * glm::dot(secondary, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    glm::vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float radians(float degrees) { return degrees * 3.14159265f / 180.0f; }

}  // namespace

std::unique_ptr<btTypedConstraint> makeConstraint(Joint& joint, btRigidBody& a, const Pose& frameInA, btRigidBody* b,
                                                  const Pose& frameInB) {
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        // Bullet hinges turn about the frame's z axis: a quarter turn about y brings z onto `axis`.
        Pose axisFrame{glm::vec3(0.0f),
                       basisFrom(joint.axis, glm::vec3(0, 1, 0)) * glm::angleAxis(radians(90.0f), glm::vec3(0, 1, 0))};
        auto constraint =
            std::make_unique<btHingeConstraint>(a, other, toBt(frameInA * axisFrame), toBt(frameInB * axisFrame));
        if (hinge->useLimits) {
            float lo = radians(std::min(hinge->minAngle, hinge->maxAngle));
            float hi = radians(std::max(hinge->minAngle, hinge->maxAngle));
            constraint->setLimit(lo, hi);
        }
        return constraint;
    }
    if (auto* limb = dynamic_cast<CharacterJoint*>(&joint)) {
        // Cone-twist limits are symmetric: turn the frame to the middle of the twist range.
        float low = std::min(limb->lowTwistLimit, limb->highTwistLimit);
        float high = std::max(limb->lowTwistLimit, limb->highTwistLimit);
        glm::quat basis = basisFrom(joint.axis, limb->swingAxis);
        glm::quat middle = basis * glm::angleAxis(radians((low + high) * 0.5f), glm::vec3(1, 0, 0));
        Pose frameA = frameInA * Pose{glm::vec3(0.0f), middle};
        Pose frameB = frameInB * Pose{glm::vec3(0.0f), middle};
        auto constraint = std::make_unique<btConeTwistConstraint>(a, other, toBt(frameA), toBt(frameB));
        // Bullet's first swing span is about the frame's z axis, the second about y (our swingAxis).
        constraint->setLimit(radians(std::max(limb->swing2Limit, 0.0f)), radians(std::max(limb->swing1Limit, 0.0f)),
                             radians((high - low) * 0.5f));
        return constraint;
    }
    if (dynamic_cast<FixedJoint*>(&joint))
        return std::make_unique<btFixedConstraint>(a, other, toBt(frameInA), toBt(frameInB));
    logError(joint.object().path() + ": unknown joint type " + std::string(joint.typeName()));
    return nullptr;
}

}  // namespace detail
}  // namespace platform
