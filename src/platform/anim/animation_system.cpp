// The animation phase: clips, then the IK pass.
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/anim.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/io/io.h"

namespace platform {

// Drives one animation phase per frame over the animators and clip players that have added
// themselves. Clips on the animators are advanced first, then the clip players, and last the IK
// pass clears goals, lets the scene set new ones and solves them. The lists hold plain pointers
// and can change while step walks them, so it walks copies, and remove raises a flag that makes
// step look each pointer up before using it.
void AnimationSystem::animate() { step(float(clock().deltaTime()), float(clock().unscaledDeltaTime())); }

void AnimationSystem::step(float scaledSeconds, float unscaledSeconds) {
    // Components may enable or disable animators from inside these calls: walk a copy and skip
    // the ones that left.
    removedDuringStep_ = false;
    std::vector<Animator*> animators = animators_;
    // The search runs only once something has left during this step; until then the flag answers
    // without it.
    auto stillHere = [this](Animator* a) {
        return !removedDuringStep_ || std::find(animators_.begin(), animators_.end(), a) != animators_.end();
    };

    for (Animator* a : animators)
        if (stillHere(a)) a->advance(scaledSeconds);
    // Copied after the animators have advanced, so a player enabled by one of those calls still
    // runs in this step, while an animator enabled there waits for the next.
    std::vector<ClipPlayer*> players = players_;
    for (ClipPlayer* p : players)
        if (!removedDuringStep_ || std::find(players_.begin(), players_.end(), p) != players_.end())
            p->advance(scaledSeconds, unscaledSeconds);

    bool anyIk = false;
    for (Animator* a : animators)
        if (stillHere(a) && a->ikPass) {
            // Clearing has to come before runIkPass, or the goals set there would be lost.
            a->clearIkGoals();
            anyIk = true;
        }
    if (!anyIk) return;
    scenes_.runIkPass(0);
    for (Animator* a : animators)
        if (stillHere(a)) a->solveIk();
}

void AnimationSystem::add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}
void AnimationSystem::remove(Animator* animator) {
    removedDuringStep_ = true;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), animator), animators_.end());
}
void AnimationSystem::add(ClipPlayer* player) {
    if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}
void AnimationSystem::remove(ClipPlayer* player) {
    removedDuringStep_ = true;
    players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
}

void registerAnimComponents(ComponentTypes& types) {
    types.registerType<Animator>();
    types.registerType<FigureBone>();
    types.registerType<ClipPlayer>();
}

AnimationSystem* installAnimation(EngineCore& engine) {
    return engine.addSystem(std::make_unique<AnimationSystem>(engine.scenes()));
}

}  // namespace platform
