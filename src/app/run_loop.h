// The loops that drive the engine: headless at a fixed frame time, or in a window in real time.
#pragma once

#include <functional>

#include "app/launch_options.h"
#include "platform/engine/engine.h"

// Called after every frame (the autopilot, --start).
using AfterFrame = std::function<void()>;

// Runs `options.seconds` of game time (or until the game quits) at the fixed frame time.
void runHeadless(platform::Engine& engine, const LaunchOptions& options, const AfterFrame& afterFrame);

// Runs in real time until the game quits, holding the clock's frame-rate target.
void runWindowed(platform::Engine& engine, const AfterFrame& afterFrame);
