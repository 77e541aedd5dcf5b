// Pins a character's head gaze, hands and feet to target objects during the IK pass.
#pragma once

#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

class GenericIks : public platform::Component {
    MALLDAY_COMPONENT(GenericIks)
public:
    platform::Ref<platform::Animator> animator;  // "animator": the controller whose goals are set
    bool doNow = true;                           // "doNow": false skips the whole pass
    // Targets; an empty one leaves that limb to the animation.
    platform::Ref<platform::SceneObject> leftHandIK, rightHandIK;
    platform::Ref<platform::SceneObject> leftFootIK, rightFootIK;
    platform::Ref<platform::SceneObject> HEAD_IK;  // the point the head looks at

    void setAnim(platform::Animator* anim1) { animator = anim1; }

    void onIkPass(int layer) override;
    void describe(platform::Describer& d) override;
};
