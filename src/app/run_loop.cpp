// Headless and real-time loops.
#include "app/run_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_loop.h"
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

void runWindowed(platform::Engine& engine, std::optional<double> seconds, const AfterFrame& afterFrame) {
    platform::FrameLoopOptions loop{.seconds = seconds,
                                    .targetFrameRate = [&engine] { return engine.clock().targetFrameRate(); }};
    // In a browser page the frames go on after this function is left behind: they keep nothing
    // of it by reference.
    platform::runFrameLoop(
        [&engine, afterFrame](double elapsed) {
            if (platform::application().quitRequested()) return false;
            engine.frame(elapsed);
            if (afterFrame) afterFrame();
            return true;
        },
        loop);
}
