// Headless and real-time loops.
#include "app/run_loop.h"

#include <chrono>
#include <thread>

#include "platform/system/application.h"

void runHeadless(platform::Engine& engine, const LaunchOptions& options, const AfterFrame& afterFrame) {
    platform::Application& app = platform::application();
    // --seconds counts game time: frames of the fixed frame time, whatever the time scale.
    long long framesLeft = options.seconds ? (long long)(*options.seconds / options.frameTime + 0.5) : -1;
    while (!app.quitRequested() && framesLeft != 0) {
        engine.frame(options.frameTime);
        if (afterFrame) afterFrame();
        if (framesLeft > 0) --framesLeft;
    }
}

void runWindowed(platform::Engine& engine, const AfterFrame& afterFrame) {
    using Clock = std::chrono::steady_clock;
    platform::Application& app = platform::application();
    Clock::time_point last = Clock::now();
    while (!app.quitRequested()) {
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
