// Sampling and drawing the frame-rate label.
#include "ambient/fps3.h"

#include <cmath>

#include "platform/time/clock.h"

std::string fps3::labelFor(float framesPerSecond) {
    // nearbyint rounds in the default mode: to the nearest, halves to the even neighbour.
    return "FPS :" + std::to_string(static_cast<long long>(std::nearbyint(double(framesPerSecond))));
}

void fps3::onFirstFrame() {
    sampling_ = true;
    startRoutine("sample", sample());
}

// Hiding the meters' object stops its routines; showing it again must set the sampling going
// again, or the label keeps the reading it had when hidden.
void fps3::onEnable() {
    if (sampling_ && !isRoutineRunning("sample")) startRoutine("sample", sample());
}

platform::Routine fps3::sample() {
    for (;;) {
        platform::Clock& clock = platform::Clock::current();
        if (clock.timeScale() != 1.0) {
            label = "Pause";
            co_await platform::waitSeconds(0.5);
        } else {
            co_await platform::waitSeconds(0.1);
            double dt = platform::Clock::current().deltaTime();
            count = dt > 0.0 ? float(1.0 / dt) : 0.0f;
            label = labelFor(count);
            co_await platform::waitSeconds(0.5);
        }
    }
}

void fps3::onGui() { platform::gui::label(recc, label, gui1, kGuiDepth); }

void fps3::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, label, count);
    // the rectangle's parts, keyed with a dot
    d.field("recc.x", recc.x);
    d.field("recc.y", recc.y);
    d.field("recc.width", recc.width);
    d.field("recc.height", recc.height);
    platform::gui::describeStyle(d, "gui1", gui1);
}
