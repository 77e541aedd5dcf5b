// Window minimise and restore reach the components as one pause and one resume each.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/app/engine.h"
#include "platform/render/app_lifecycle.h"
#include "platform/render/render_system.h"

namespace {

using namespace platform;

// The component keeps every pause flag it hears, in order. The test queues SDL window events, runs
// an engine frame to have them handled, and compares the flags with one true and one false.
class PauseRecorder : public Component {
    MALLDAY_COMPONENT(PauseRecorder)
public:
    void onAppPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

// This only queues the event; nothing hears of it until the next engine frame.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(AppLifecycle, MinimiseAndRestoreArePauseAndResumeOnceEach) {
    Engine engine;
    LogCapture quiet;
    auto created = RenderSystem::create(RenderSystem::Mode::Offscreen, {.width = 64, .height = 64});
    // The window is checked before the system is moved into the engine, because created is empty
    // afterwards.
    if (!created->window()) GTEST_SKIP() << "no off-screen GL context here";
    engine.addSystem(std::move(created));
    installAppLifecycleNotices(engine);
    auto* recorder = engine.scenes().createEmpty("Test").createObject("Recorder")->addComponent<PauseRecorder>();
    engine.frame(1.0 / 60.0);
    recorder->heard.clear();  // whatever the new window said about itself

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Minimising and hiding arrive in the same frame and both mean out of sight, yet only one
    // pause may come of them.
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    engine.frame(1.0 / 60.0);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(recorder->heard, (std::vector<bool>{true, false}));
}

}  // namespace
