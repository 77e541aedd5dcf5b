// A walker that heads for one target point on its first frame.
#pragma once

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"

class WalkToAPoint : public platform::Component {
    MALLDAY_COMPONENT(WalkToAPoint)
public:
    platform::Ref<platform::NavAgent> agent;      // found on the first frame on the walker's own object
    platform::Ref<platform::Animator> anim;       // found on the first frame on the walker's own object
    platform::Ref<platform::SceneObject> target;  // "target": where the walker goes

    void onFirstFrame() override;
    void describe(platform::Describer& d) override;
};
