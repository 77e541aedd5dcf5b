// The animation facility: animators with parameters, states and IK on articulated figures, and
// named clips on plain objects.
//
//   installAnimation(engine);
//   FigureBuilder::buildHumanoid(*walker);                 // Hips, Spine, Head, arms, legs
//   auto* animator = walker->addComponent<Animator>();
//   animator->setFloat("Speed", 1.0f, 0.1f, dt);           // damped, as a controller would
//   animator->play("talking");
//   // in some component's onIkPass(layer): animator->setIkPosition(IkGoal::LeftHand, p) ...
//
// Clips and IK run in EngineSystem::animate, after onAfterFrame (see AnimationSystem).
#pragma once

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/figure.h"
#include "platform/anim/two_bone_ik.h"

namespace platform {

class ComponentTypes;

// Registers Animator, FigureBone and ClipPlayer so scene files can name them.
void registerAnimComponents(ComponentTypes& types);

}  // namespace platform
