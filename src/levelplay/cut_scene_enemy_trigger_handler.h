// A cut-scene character that stops and plays an animation when it reaches a "PlayAnimation" volume.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"

class CutSceneEnemyTriggerHandler : public platform::Component {
    MALLDAY_COMPONENT(CutSceneEnemyTriggerHandler)
public:
    platform::Ref<platform::Animator> _anim;   // the character's own, found on wake
    std::string _animation;                    // the state played at the volume
    platform::Ref<platform::NavAgent> _agent;  // the character's own, found on wake

    void onWake() override;
    void onTriggerEnter(platform::SceneObject& other) override;
    void describe(platform::Describer& d) override;
};
