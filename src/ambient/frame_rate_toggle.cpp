// The key that shows the meters.
#include "ambient/frame_rate_toggle.h"

#include "platform/input/input.h"

// Applies a starting active state to the meters object on waking, then flips that object's own
// flag on each key press; an empty key turns the key check off.
void FrameRateToggle::onWake() {
    if (meters) meters->setActive(shownAtStart);
}

void FrameRateToggle::Toggle() {
    if (meters) meters->setActive(!meters->activeSelf());
}

void FrameRateToggle::onFrame() {
    if (!key.empty() && platform::input().keyPressed(key)) Toggle();
}

void FrameRateToggle::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, meters, key, shownAtStart);
    d.operation("Toggle", [this] { Toggle(); });
}
