// Carries the rig's body at the speed its animation stands for: our clips are drawn in place, so
// this gives the body the motion a walk, run, sprint or strafe would have carried it with.
//
// Each physics step, before the behaviours run (list it before BasicBehaviourMobile), the body's
// velocity is set from the animator: on its feet along its facing at "Speed" × metresPerSpeed
// (strafing by "H" and "V" while "Aim" is set), keeping the vertical speed that gravity and
// jumps give it; with gravity off (flying) it starts the step still, so the flight's push is
// the step's whole motion. A standing jump gets the lift its clip carries.
#pragma once

#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

class RigRootMotion : public platform::Component {
    MALLDAY_COMPONENT(RigRootMotion)
public:
    float metresPerSpeed = 2.6f;      // "metresPerSpeed": metres a second per unit of "Speed"
    float strafeSpeed = 2.0f;         // "strafeSpeed": metres a second at full stick while aiming
    float standingJumpHeight = 0.8f;  // "standingJumpHeight": lift of a jump from standing, metres

    void onWake() override;
    void onPhysicsStep() override;
    void describe(platform::Describer& d) override;

private:
    platform::Ref<platform::Animator> anim_;
    platform::Ref<platform::Rigidbody> body_;
    bool wasJumping_ = false;
};
