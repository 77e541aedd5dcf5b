// Headless and real-time loops.
#include "app/run_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/engine/app_pause.h"
#include "platform/system/application.h"

long long headlessFrameCount(double seconds, double frameTime) {
    // A frame moves the clock at most its cap, so a longer frame time counts as the cap.
    double step = std::min(std::clamp(frameTime, kMinFrameTime, kMaxFrameTime), platform::Clock::kMaxFrameTime);
    return std::llround(std::clamp(seconds, 0.0, kMaxRunSeconds) / step);
}

void runHeadless(platform::Engine& engine, const LaunchOptions& options, const AfterFrame& afterFrame) {
    platform::Application& app = platform::application();
    long long framesLeft = options.seconds ? headlessFrameCount(*options.seconds, options.frameTime) : -1;
    while (!app.quitRequested() && framesLeft != 0) {
        engine.frame(options.frameTime);
        if (afterFrame) afterFrame();
        if (framesLeft > 0) --framesLeft;
    }
}

#ifdef __EMSCRIPTEN__
// The page calls this when its tab is hidden and shown again: the application's pause, as when
// a phone puts the game in the background.
extern "C" EMSCRIPTEN_KEEPALIVE void mallday_page_hidden(int hidden) { platform::setAppPaused(hidden != 0); }

// In the browser the page owns the loop: one frame each time it draws, never a sleep. The call
// does not return (main's stack stays, the runtime lives on), so nothing after it runs. A page
// plays until its tab closes: --seconds is for the desktop's timed runs.
void runWindowed(platform::Engine& engine, std::optional<double>, const AfterFrame& afterFrame) {
    struct Loop {
        platform::Engine* engine;
        AfterFrame afterFrame;
        double last;
    };
    static Loop loop{&engine, afterFrame, emscripten_get_now()};
    emscripten_set_main_loop_arg(
        [](void* data) {
            auto& l = *static_cast<Loop*>(data);
            const double now = emscripten_get_now();
            // A hidden tab gets no frames; a long gap is one ordinary frame, not a leap in time.
            const double elapsed = std::min((now - l.last) / 1000.0, 0.25);
            l.last = now;
            l.engine->frame(elapsed);
            if (l.afterFrame) l.afterFrame();
        },
        &loop, 0, 1);
}
#else
void runWindowed(platform::Engine& engine, std::optional<double> seconds, const AfterFrame& afterFrame) {
    using Clock = std::chrono::steady_clock;
    platform::Application& app = platform::application();
    Clock::time_point last = Clock::now();
    const Clock::time_point end =
        seconds ? last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds))
                : Clock::time_point::max();
    while (!app.quitRequested() && Clock::now() < end) {
        Clock::time_point frameStart = Clock::now();
        double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        engine.frame(elapsed);
        if (afterFrame) afterFrame();
        int target = engine.clock().targetFrameRate();
        // A desktop window never needs more than its display; cap an unlimited target at 120.
        int fps = target > 0 ? std::min(target, 120) : 120;
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
    }
}
#endif
