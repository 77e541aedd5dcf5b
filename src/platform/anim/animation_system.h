// The animation system: poses every animator and clip player, then runs the IK pass.
#pragma once

#include <vector>

#include "platform/scene/engine_core.h"

namespace platform {

class Animator;
class ClipPlayer;

// Runs in EngineSystem::animate, after onAfterFrame and before drawing, by the frame's scaled
// time (clip players may ask for unscaled time). Order: clips on every enabled animator, clip
// players, then, when any animator has ikPass set, its goals are cleared, Scenes::runIkPass(0)
// lets components set new ones, and the goals are solved.
class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Scenes& scenes) : scenes_(scenes) {}
    void animate() override;
    // One animation phase of `scaledSeconds` (`unscaledSeconds` for unscaled clip players).
    void step(float scaledSeconds, float unscaledSeconds);

    void add(Animator* animator);
    void remove(Animator* animator);
    void add(ClipPlayer* player);
    void remove(ClipPlayer* player);
    int animatorCount() const { return int(animators_.size()); }

private:
    Scenes& scenes_;
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    bool removedDuringStep_ = false;  // a copy being walked may hold components that left
};

AnimationSystem* installAnimation(EngineCore& engine);

}  // namespace platform
