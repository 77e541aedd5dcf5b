// Walking, sprinting and jumping of the third-person rig.
#include "player/move_behaviour_mobile.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/physics.h"
#include "platform/time/clock.h"
#include "player/basic_behaviour_mobile.h"
#include "player/virtual_input.h"

// Turns stick and button input into facing, animator speed and jumps, as the behaviour registered
// as the manager's default. onFrame only latches a jump press; LocalFixedUpdate first updates
// facing and speed, then runs the jump, which reads the animator's speed to tell a moving jump
// from a standing one. The jump flag and the animator's jump bool carry the jump from take-off
// until landing clears both.
void MoveBehaviourMobile::onFirstFrame() {
    jumpBool = platform::Animator::parameterId("Jump");
    groundedBool = platform::Animator::parameterId("Grounded");
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) return;
    if (platform::Animator* anim = manager->GetAnim()) {
        anim->setBool(groundedBool, true);
        anim->setBool(jumpBool, false);  // so the controller holds every parameter from the start
    }
    manager->SubscribeBehaviour(this);
    manager->RegisterDefaultBehaviour(behaviourCode);
}

void MoveBehaviourMobile::onFrame() {
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) return;
    // Latched, because a press can fall between two physics steps. The flag stays up until
    // landing, so further presses in the air do nothing, and a press made off the ground waits for
    // the next grounded step.
    if (!jump && VirtualInput::GetButtonDown(jumpButton) && manager->IsCurrentBehaviour(behaviourCode) &&
        !manager->IsOverriding())
        jump = true;
}

// Contacts are the body's: touching anything at all in the last step (the ground too).
void MoveBehaviourMobile::onPhysicsStep() {
    if (BasicBehaviourMobile* manager = behaviourManager.get())
        if (platform::Rigidbody* body = manager->GetRigidBody()) isColliding = body->isTouching();
}

void MoveBehaviourMobile::LocalFixedUpdate() {
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) return;
    MovementManagement(manager->GetH(), manager->GetV());
    JumpManagement();
}

glm::vec3 MoveBehaviourMobile::Rotating(float horizontal, float vertical) {
    BasicBehaviourMobile& manager = *behaviourManager;
    const glm::vec3 direction = manager.TurnTowardsStick(horizontal, vertical, true);
    // Repositioning runs only while both axes are within 0.9 either way; a stick at (0.2, 0.95)
    // skips it.
    if (!(std::abs(horizontal) > 0.9f || std::abs(vertical) > 0.9f)) manager.Repositioning();
    return direction;
}

void MoveBehaviourMobile::MovementManagement(float horizontal, float vertical) {
    BasicBehaviourMobile& manager = *behaviourManager;
    platform::Rigidbody* body = manager.GetRigidBody();
    if (body && manager.IsGrounded()) body->useGravity = true;
    Rotating(horizontal, vertical);
    // The stick's length is capped at 1 so that a diagonal is no faster: (1, 1) is 1.41 long and
    // still gives runSpeed, while (0.3, 0.4) gives half of it.
    speed = std::min(glm::length(glm::vec2(horizontal, vertical)), 1.0f) * runSpeed;
    if (manager.IsSprinting()) speed = sprintSpeed;
    if (platform::Animator* anim = manager.GetAnim())
        anim->setFloat(speedFloat, speed, speedDampTime, float(platform::Clock::kPhysicsStep));
}

void MoveBehaviourMobile::setFriction(float friction) {
    if (auto* capsule = object().getComponent<platform::CapsuleCollider>()) {
        platform::PhysicsMaterial material = capsule->material();
        material.dynamicFriction = friction;
        material.staticFriction = friction;
        capsule->setMaterial(material);
    }
}

void MoveBehaviourMobile::JumpManagement() {
    BasicBehaviourMobile& manager = *behaviourManager;
    platform::Animator* anim = manager.GetAnim();
    platform::Rigidbody* body = manager.GetRigidBody();
    if (!anim || !body) return;
    const glm::vec3 gravity = platform::Physics::gravity();
    if (jump && !anim->getBool(jumpBool) && manager.IsGrounded()) {
        // Take-off.
        manager.LockTempBehaviour(behaviourCode);
        anim->setBool(jumpBool, true);
        // Only a moving jump is pushed up here; a standing one gets its lift from RigRootMotion,
        // which reads the animator's "Jump" bool.
        if (anim->getFloat(speedFloat) > 0.1f) {
            setFriction(kAirFriction);
            // The take-off speed that just reaches jumpHeight, the root of 2gh: gravity of 9.81
            // and 1.5 metres give about 5.42 metres a second.
            float velocity = std::sqrt(2.0f * std::abs(gravity.y) * jumpHeight);
            body->addForce({0.0f, velocity, 0.0f}, platform::ForceMode::VelocityChange);
        }
    } else if (anim->getBool(jumpBool)) {
        // In the air.
        if (!manager.IsGrounded() && !isColliding && manager.GetTempLockStatus()) {
            body->addForce(transform().forward() * jumpIntertialForce * glm::length(gravity) * sprintSpeed,
                           platform::ForceMode::Acceleration);
        }
        // Being grounded is not enough: the body may still count as grounded just after take-off,
        // and without the falling test the jump would end there.
        if (body->velocity().y < 0.0f && manager.IsGrounded()) {
            // Landed.
            anim->setBool(groundedBool, true);
            setFriction(kGroundFriction);
            jump = false;
            anim->setBool(jumpBool, false);
            manager.UnlockTempBehaviour(behaviourCode);
        }
    }
}

void MoveBehaviourMobile::describe(platform::Describer& d) {
    GenericBehaviour::describe(d);
    MALLDAY_FIELDS(d, runSpeed, sprintSpeed, speedDampTime, jumpButton, jumpHeight, jumpIntertialForce, speed, jump,
                   isColliding);
}
