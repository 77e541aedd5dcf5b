// Full-weight IK goals for every limb that has a target: the limb snaps, with no blending.
#include "player/generic_iks.h"

using platform::IkGoal;

namespace {
void pin(platform::Animator& animator, IkGoal goal, const platform::Ref<platform::SceneObject>& target) {
    // A limb without a target is skipped entirely: its weights are not reset here, so clearing a
    // target does not by itself write a zero weight.
    if (!target) return;
    animator.setIkPositionWeight(goal, 1.0f);
    animator.setIkRotationWeight(goal, 1.0f);
    animator.setIkPosition(goal, target->transform().position());
    animator.setIkRotation(goal, target->transform().rotation());
}
}  // namespace

void GenericIks::onIkPass(int layer) {
    // Turning doNow off only stops new goals from being written.
    if (!doNow || !animator) return;
    // The head takes only a point to look at; the target's rotation plays no part, unlike for the
    // limbs.
    if (HEAD_IK) {
        animator->setLookAtWeight(1.0f);
        animator->setLookAtPosition(HEAD_IK->transform().position());
    }
    pin(*animator, IkGoal::LeftHand, leftHandIK);
    pin(*animator, IkGoal::RightHand, rightHandIK);
    pin(*animator, IkGoal::LeftFoot, leftFootIK);
    pin(*animator, IkGoal::RightFoot, rightFootIK);
}

void GenericIks::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, animator, doNow, leftHandIK, rightHandIK, leftFootIK, rightFootIK, HEAD_IK);
    // A null owner passes a null animator on to setAnim.
    d.operation("setAnim", [this](platform::SceneObject* owner) {
        setAnim(owner ? owner->getComponent<platform::Animator>() : nullptr);
    });
}
