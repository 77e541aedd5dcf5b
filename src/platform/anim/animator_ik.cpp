// The animator's IK: goals set during the IK pass, solved on the limbs after the clip pose.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/two_bone_ik.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Bends the limbs and turns the head towards goals that components set between clearIkGoals and
// solveIk. Clearing resets the weights and leaves the positions and rotations, which have no
// effect while their weight is 0. solveIk reads the bones as the clip left them, so it has to run
// after the pose is written, and it changes bone rotations only.
void Animator::clearIkGoals() {
    // Goals last one pass: a component that stops setting them leaves the limb to the clip.
    for (Goal& g : goals_) {
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
    }
    lookAtWeight_ = 0.0f;
}

void Animator::solveLimb(IkGoal goal, HumanBone upper, HumanBone lower, HumanBone end, glm::vec3 bendHint) {
    const Goal& g = goals_[index(goal)];
    float positionWeight = std::clamp(g.positionWeight, 0.0f, 1.0f);
    float rotationWeight = std::clamp(g.rotationWeight, 0.0f, 1.0f);
    if (positionWeight <= 0.0f && rotationWeight <= 0.0f) return;
    SceneObject* u = bone(upper);
    SceneObject* l = bone(lower);
    SceneObject* e = bone(end);
    if (!u || !l || !e) return;

    if (positionWeight > 0.0f) {
        Transform &tu = u->transform(), &tl = l->transform();
        TwoBoneSolution s = solveTwoBone(tu.position(), tl.position(), e->transform().position(), g.position, bendHint);
        // Both world rotations are read before either is set, since turning the upper bone carries
        // the bones below it along.
        glm::quat upperWorld = tu.rotation(), lowerWorld = tl.rotation();
        glm::quat upperSolved = s.rootTurn * upperWorld;
        // Read from right to left: the middle joint's turn is applied first, then the turn of the
        // whole limb.
        glm::quat lowerSolved = s.rootTurn * s.midTurn * lowerWorld;
        tu.setRotation(glm::slerp(upperWorld, upperSolved, positionWeight));
        // Set after the upper bone, so the lower one ends at its own blended world rotation. A
        // weight of 0.25 goes a quarter of the way from the clip's rotation to the solved one.
        tl.setRotation(glm::slerp(lowerWorld, lowerSolved, positionWeight));
    }
    // Done after the position part, which would otherwise carry the end bone out of the rotation
    // given here.
    if (rotationWeight > 0.0f) {
        Transform& te = e->transform();
        te.setRotation(glm::slerp(te.rotation(), glm::normalize(g.rotation), rotationWeight));
    }
}

void Animator::solveIk() {
    if (!ikPass) return;
    const glm::vec3 forward = transform().forward();
    const glm::vec3 upAxis = transform().up();
    // Knees bend forward; elbows back and a little down.
    solveLimb(IkGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, forward);
    solveLimb(IkGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, forward);
    solveLimb(IkGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
              -forward - 0.3f * upAxis);
    solveLimb(IkGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
              -forward - 0.3f * upAxis);

    if (lookAtWeight_ > 0.0f)
        if (SceneObject* head = bone(HumanBone::Head)) {
            Transform& t = head->transform();
            glm::quat turn = lookAtTurn(t.position(), t.forward(), lookAt_, lookAtWeight_);
            // The turn is multiplied on the left because it is in world space, like the rotation
            // it changes.
            t.setRotation(turn * t.rotation());
        }
}

}  // namespace platform
