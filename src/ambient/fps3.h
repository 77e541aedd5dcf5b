// A frame-rate label drawn by the immediate-mode pass: "FPS :60", or "Pause" while the game clock
// does not run at normal speed. Sampled every 0.6 seconds of game time.
#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "platform/time/routine.h"
#include "platform/ui/geometry.h"
#include "platform/ui/gui.h"

class fps3 : public platform::Component {
    MALLDAY_COMPONENT(fps3)
public:
    std::string label;                                     // the text shown
    float count = 0.0f;                                    // the last frame-rate sample
    platform::PixelRect recc{5.0f, 40.0f, 100.0f, 25.0f};  // "recc": pixels from the top left
    platform::gui::Style gui1;                             // "gui1": the label's style

    // "FPS :" and the rate rounded to the nearest whole number, halves to the even one.
    static std::string labelFor(float framesPerSecond);

    void onFirstFrame() override;
    void onEnable() override;
    void onGui() override;
    void describe(platform::Describer& d) override;

    static constexpr int kGuiDepth = 2;  // drawn behind gui of lower depth

private:
    platform::Routine sample();

    bool sampling_ = false;  // the first frame has started the sampling routine
};
