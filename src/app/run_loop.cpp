// Headless and real-time loops.
#include "app/run_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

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
    using Clock = std::chrono::steady_clock;
    platform::Application& app = platform::application();
    Clock::time_point last = Clock::now();
    const Clock::time_point end = seconds ? last + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(*seconds))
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
