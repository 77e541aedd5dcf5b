// Shows and hides the frame-rate meters with a key (F3 in a window); they start hidden in play.
#pragma once

#include <string>

#include "platform/scene/scene.h"

class FrameRateToggle : public platform::Component {
    MALLDAY_COMPONENT(FrameRateToggle)
public:
    platform::Ref<platform::SceneObject> meters;  // "meters": the object holding fps3 and showFPS1
    std::string key = "f3";                       // "key"
    bool shownAtStart = false;                    // "shownAtStart"

    void Toggle();

    void onWake() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;
};
