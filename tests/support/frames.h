// Steps a test's engine a number of frames at the game's headless rate, or at another rate for
// a test that wants it.
#pragma once

#include "platform/engine/engine.h"
#include "support/frame_time.h"

inline void runFrames(platform::Engine& engine, int count, double step = kFrame) {
    for (int i = 0; i < count; ++i) engine.frame(step);
}
