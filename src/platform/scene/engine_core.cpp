// The current engine's clock, routines, scenes and systems, and their teardown order.
#include "platform/scene/engine_core.h"

namespace platform {
namespace {
// Keeps engines as a stack: construction saves the current core in previous_ and installs its own
// clock, routines and scenes, and destruction puts the saved ones back, so nested engines must end
// in reverse order.
EngineCore* currentCore = nullptr;
}

EngineCore::EngineCore() : previous_(currentCore) {
    currentCore = this;
    Clock::setCurrent(&clock_);
    RoutineScheduler::setCurrent(&routines_);
    Scenes::setCurrent(&scenes_);
}

EngineCore::~EngineCore() {
    scenes_.createEmpty("");
    while (!systems_.empty()) systems_.pop_back();
    currentCore = previous_;
    Clock::setCurrent(previous_ ? &previous_->clock_ : nullptr);
    RoutineScheduler::setCurrent(previous_ ? &previous_->routines_ : nullptr);
    // With no earlier engine this passes null, and Scenes::current() then returns its fallback.
    Scenes::setCurrent(previous_ ? &previous_->scenes_ : nullptr);
}

EngineCore* EngineCore::current() { return currentCore; }

Clock& clock() { return Clock::current(); }
Scenes& scenes() { return Scenes::current(); }

}  // namespace platform
