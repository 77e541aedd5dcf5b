// The rig body's velocity from its animation.
#include "player/rig_root_motion.h"

#include <cmath>

#include "platform/physics/physics.h"

// Rebuilds the body's velocity from the animator's parameters on each physics step, using the
// animator and body found on waking. The previous step's jump state is kept so that a standing
// jump is lifted just once.
void RigRootMotion::onWake() {
    anim_ = object().getComponent<platform::Animator>();
    body_ = object().getComponent<platform::Rigidbody>();
}

void RigRootMotion::onPhysicsStep() {
    platform::Animator* anim = anim_.get();
    platform::Rigidbody* body = body_.get();
    if (!anim || !body) return;
    if (!body->useGravity) {
        body->setVelocity(glm::vec3(0.0f));
        wasJumping_ = false;
        return;
    }
    glm::vec3 forward = transform().forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec3 velocity = anim->getBool("Aim")
                             ? (right * anim->getFloat("H") + forward * anim->getFloat("V")) * strafeSpeed
                             : forward * anim->getFloat("Speed") * metresPerSpeed;
    velocity.y = body->velocity().y;
    const bool jumping = anim->getBool("Jump");
    // Lifts only on the step where "Jump" turns on, and not a body already rising at 0.5 or more,
    // which would lose a moving jump's push. Gravity of 9.81 and 0.8 metres give about 3.96 metres
    // a second.
    if (jumping && !wasJumping_ && velocity.y < 0.5f && standingJumpHeight > 0.0f)
        velocity.y = std::sqrt(2.0f * std::abs(platform::Physics::gravity().y) * standingJumpHeight);
    wasJumping_ = jumping;
    body->setVelocity(velocity);
}

void RigRootMotion::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, metresPerSpeed, strafeSpeed, standingJumpHeight);
}
