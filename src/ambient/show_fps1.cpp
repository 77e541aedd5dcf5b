// Smoothing the frame time and showing the rate.
#include "ambient/show_fps1.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/time/clock.h"

int showFPS1::step(float frameSeconds) {
    // A paused clock gives frames of no time: smoothing them in would drive the smoothed time to
    // 0 and the rate past any number, so the meter holds its last reading until time runs again.
    if (!(frameSeconds > 0.0f)) return shown_;
    deltaTime += (frameSeconds - deltaTime) * 0.1f;
    if (deltaTime <= 0.0f) return shown_;
    float fps = 1.0f / deltaTime;
    float shown = fps < 25.0f ? fps + 10.0f : fps;
    // The smoothed time settles a hair under a steady frame's, so float noise must not lift a
    // steady whole rate (20, 25, 60) to the next number.
    shown_ = int(std::min(std::ceil(shown - 1e-3f), kMostShown));
    return shown_;
}

void showFPS1::onFrame() {
    int shown = step(float(platform::Clock::current().deltaTime()));
    if (fpsText) fpsText->setText(std::to_string(shown));
}

void showFPS1::describe(platform::Describer& d) { MALLDAY_FIELDS(d, fpsText, deltaTime); }
