// One frame of the game, phase by phase.
#include "platform/engine/engine.h"

#include "platform/base/log.h"
#include "platform/system/application.h"

namespace platform {
void Engine::frame(double unscaledSeconds) {
    // Sample the time once: everything in this frame sees the same clock.
    int physicsSteps = clock_.beginFrame(unscaledSeconds);

    // Input and window events.
    for (auto& s : systems_) s->beginFrame();

    // Physics steps owed by the scaled time that passed: components first, then the world and
    // the trigger and collision callbacks it produced.
    for (int step = 0; step < physicsSteps; ++step) {
        scenes_.runPhysicsStep();
        for (auto& s : systems_) s->physicsStep(clock_.physicsStep());
    }

    // Components enabled in an earlier frame get their first frame before their first onFrame.
    scenes_.runFirstFrames();
    scenes_.runFrame();

    // Routines and delayed calls whose waits are over.
    routines_.advanceAll();

    scenes_.runAfterFrame();

    // Animation poses, then the IK pass.
    for (auto& s : systems_) s->animate();

    // Drawing: the scene and widgets, the immediate-mode pass, then presenting picture and sound.
    for (auto& s : systems_) s->render();
    scenes_.runGui();
    for (auto& s : systems_) s->present();

    // Destroyed objects leave and pending scene loads take place.
    scenes_.endOfFrame();
    for (auto& s : systems_) s->endFrame();
}

void Engine::runFor(double seconds, double frameSeconds) {
    double start = clock_.unscaledTime();
    while (clock_.unscaledTime() - start + 1e-9 < seconds && !application().quitRequested()) frame(frameSeconds);
}

Engine& engine() {
    Engine* current = Engine::current();
    if (!current) {
        logError("no engine is running; making one");
        static Engine* fallback = new Engine();
        return *fallback;
    }
    return *current;
}

}  // namespace platform
