// Writes a smoothed frame rate into a text widget every frame (rates under 25 are shown 10 higher).
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

class showFPS1 : public platform::Component {
    MALLDAY_COMPONENT(showFPS1)
public:
    platform::Ref<platform::UiText> fpsText;  // "fpsText"
    float deltaTime = 0.0f;                   // smoothed frame time, seconds

    // One frame of `frameSeconds`: smooths, and returns the number shown.
    int step(float frameSeconds);

    void onFrame() override;
    void describe(platform::Describer& d) override;
};
