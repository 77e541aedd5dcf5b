// The loops that drive the engine: headless at a fixed frame time, or in a window in real time.
#pragma once

#include <functional>
#include <optional>

#include "app/launch_options.h"
#include "platform/engine/engine.h"

// Called after every frame (the autopilot, --start).
using AfterFrame = std::function<void()>;

// The frames a headless run of `seconds` of game time takes at `frameTime`: a frame never moves
// the clock more than its cap, so frame times above it count as the cap.
long long headlessFrameCount(double seconds, double frameTime);

// Runs `options.seconds` of game time (or until the game quits) at the fixed frame time.
void runHeadless(platform::Engine& engine, const LaunchOptions& options, const AfterFrame& afterFrame);

// Runs in real time until the game quits or `seconds` of real time have passed, holding the
// clock's frame-rate target. In a browser page the page drives the frames and this never returns
// (platform/engine/frame_loop.h).
void runWindowed(platform::Engine& engine, std::optional<double> seconds, const AfterFrame& afterFrame);
