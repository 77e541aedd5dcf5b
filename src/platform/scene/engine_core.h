// What every facility sees of the engine: the clock, the routines, the scenes and the systems
// that take part in the frame. The frame itself (Engine, platform/engine) stands above them all.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace platform {

// A facility that takes part in the frame (input, physics, animation, drawing, audio). Every hook
// is optional; systems run in the order they were added and are torn down in reverse.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}              // read input and window events
    virtual void physicsStep(double step) {}  // after onPhysicsStep: step the world, tell triggers
    virtual void animate() {}                 // animation and IK
    virtual void render() {}                  // draw the scene and the widgets (before onGui)
    virtual void present() {}                 // after onGui: finish the picture, play sound
    virtual void endFrame() {}                // after destruction and scene loads
};

// Made only as an Engine. The newest one is current: the components reach it through clock(),
// scenes() and EngineCore::current().
class EngineCore {
public:
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    Clock& clock() { return clock_; }
    Scenes& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    template <class T>
    T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    static EngineCore* current();

protected:
    EngineCore();
    // The scenes are emptied first (components may talk to systems in onDisable and onDestroy),
    // then the systems go newest first, so one may still use those added before it as it goes.
    ~EngineCore();

    Clock clock_;
    RoutineScheduler routines_;
    Scenes scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

private:
    EngineCore* previous_ = nullptr;
};

Clock& clock();
Scenes& scenes();

}  // namespace platform
