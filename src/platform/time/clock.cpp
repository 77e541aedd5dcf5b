// The game clock's per-frame bookkeeping.
#include "platform/time/clock.h"

#include <algorithm>

namespace platform {
namespace {
Clock* currentClock = nullptr;
}

int Clock::beginFrame(double unscaledSeconds) {
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;

    // Physics owes one step per 0.02 s of scaled time; the small tolerance keeps a run of exact
    // 1/50 s frames from losing a step to rounding.
    physicsDebt_ += deltaTime_;
    int steps = 0;
    while (physicsDebt_ >= kPhysicsStep - 1e-9) {
        physicsDebt_ -= kPhysicsStep;
        ++steps;
    }
    return steps;
}

void Clock::setTimeScale(double scale) { timeScale_ = std::max(0.0, scale); }

Clock& Clock::current() {
    static Clock fallback;
    return currentClock ? *currentClock : fallback;
}

void Clock::setCurrent(Clock* clock) { currentClock = clock; }

}  // namespace platform
