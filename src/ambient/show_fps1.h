// Writes a smoothed frame rate into a text widget every frame (rates under 25 are shown 10 higher).
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

class showFPS1 : public platform::Component {
    MALLDAY_COMPONENT(showFPS1)
public:
    platform::Ref<platform::UiText> fpsText;  // "fpsText"
    float deltaTime = 0.0f;                   // smoothed frame time, seconds

    // One frame of `frameSeconds`: smooths, and returns the number shown. A frame of no time (the
    // clock paused) leaves the reading as it was.
    int step(float frameSeconds);

    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    static constexpr float kMostShown = 1e6f;  // a frame of a microsecond; keeps the number an int
    int shown_ = 0;                            // the last number shown
};
