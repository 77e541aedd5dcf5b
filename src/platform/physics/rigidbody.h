// Rigidbody: a physics body moved by the world (or, when kinematic, by its transform).
//
// The body is made of the colliders on its object and on children without a body of their own.
// A dynamic body owns its object's pose: after each step the world writes it back; moving the
// transform by hand teleports the body. A kinematic body follows its transform and pushes
// dynamic ones. Field changes take effect at the next physics step.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/record_pool.h"
#include "platform/scene/component.h"

namespace platform {

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode {
    Force,           // newtons, over the next step; scaled by 1 / mass
    Acceleration,    // metres per second², over the next step; the same for any mass
    Impulse,         // newton seconds, at once; scaled by 1 / mass
    VelocityChange,  // metres per second, at once; the same for any mass
};

class Rigidbody final : public Component {
    MALLDAY_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;  // kilograms [Limit: > 0]
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;          // per second; 0 keeps all speed
    float angularDrag = 0.05f;  // per second
    // Freezes are about world axes.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    glm::vec3 centreOfMass{0.0f};  // local to the object

    ~Rigidbody() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    glm::vec3 velocity() const;  // metres per second
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(glm::vec3 velocity);

    // Forces do nothing on a kinematic body.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Physics-safe moves, carried out in the next step: a kinematic body sweeps there (pushing what
    // it meets), a dynamic one is placed there keeping its velocity.
    void movePosition(glm::vec3 worldPosition);
    void moveRotation(glm::quat worldRotation);
    // The body's pose as of the last step (the object's when not in a world).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // The rotation the next step will give the body: the last moveRotation asked for since the
    // last step, or rotation(). Turns that build on one another within a step start from here.
    glm::quat rotationAfterMoves() const;

    bool isSleeping() const;
    void wakeUp();
    // Solid colliders this body touched in the last step.
    int touchingCount() const;
    bool isTouching() const { return touchingCount() > 0; }

private:
    friend class detail::PhysicsWorld;
    glm::vec3 velocity_{0.0f};  // the value scene files set; kept in step with the body
    glm::vec3 angularVelocity_{0.0f};
    detail::RecordHandle<detail::BodyRecord> record_;  // its record in the world, null while out of one
};

}  // namespace platform
