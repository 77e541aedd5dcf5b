// The engine: clock, routines, scenes and the facilities' systems, stepped one frame at a time.
#pragma once

#include <memory>
#include <vector>

#include "platform/app/log.h"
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

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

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

    // Runs one frame that lasted `unscaledSeconds`.
    void frame(double unscaledSeconds);
    // Runs frames of `frameSeconds` until `seconds` of unscaled time have passed or quit is asked.
    void runFor(double seconds, double frameSeconds);

    // The engine components reach through clock(), scenes() and engine(); the newest engine wins.
    static Engine* current();

private:
    Clock clock_;
    RoutineScheduler routines_;
    Scenes scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    Engine* previous_ = nullptr;
};

Engine& engine();
Clock& clock();
Scenes& scenes();

}  // namespace platform
