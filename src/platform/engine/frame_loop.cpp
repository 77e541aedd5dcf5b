// The frame loop of the desktop (a sleeping loop) and of the browser page (its animation frames).
#include "platform/engine/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/engine/app_pause.h"
#include "platform/engine/engine.h"
#include "platform/system/browser_page.h"
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
void runFrameLoop(std::function<bool(double elapsed)> frame, const FrameLoopOptions&) {
    // Kept for the page's calls: this function's caller never sees it return.
    struct Loop {
        std::function<bool(double)> frame;
        double last = 0.0;
    };
    static Loop loop;
    loop = {std::move(frame), emscripten_get_now()};
    emscripten_set_main_loop_arg(
        [](void* data) {
            auto& l = *static_cast<Loop*>(data);
            const double now = emscripten_get_now();
            const double elapsed = std::min((now - l.last) / 1000.0, 0.25);
            l.last = now;
            if (!l.frame(elapsed)) {
                // A page cannot close itself: the session ends in the page's way. The components
                // hear the quit as on the desktop (the analytics' quit event), the game holds (no
                // sound, the level paused) and the page shows its closing screen.
                emscripten_cancel_main_loop();
                if (Engine* engine = Engine::current()) engine->scenes().broadcastAppQuit();
                setAppPaused(true);
                tellPage("ended");
            }
        },
        &loop, 0, 1);
}
#else
namespace {
int framesPerSecond(const FrameLoopOptions& options) {
    const int target = options.targetFrameRate ? options.targetFrameRate() : 0;
    return target > 0 ? std::min(target, 120) : 120;
}
}  // namespace

void runFrameLoop(std::function<bool(double elapsed)> frame, const FrameLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    const Clock::time_point end =
        options.seconds
            ? last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options.seconds))
            : Clock::time_point::max();
    while (Clock::now() < end) {
        const Clock::time_point frameStart = Clock::now();
        const double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        if (!frame(elapsed)) return;
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / framesPerSecond(options)));
    }
}
#endif

}  // namespace platform
