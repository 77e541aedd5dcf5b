// The driving buttons of the in-play layer's on-screen controls, for the mouse and for fingers alike.
#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"

// A button held for as long as it is pressed: it holds `axis` at `value` (steer -1 or 1,
// throttle 1, brake and reverse -1, handbrake 1). Two buttons on one axis: the newer press wins,
// and letting it go hands the axis back to the one still held.
class HoldButton : public platform::Component, public platform::PointerHandler {
    MALLDAY_COMPONENT(HoldButton)
public:
    std::string axis;
    float value = 1.0f;

    bool held() const { return held_; }

    void onPointerDown(const platform::PointerEvent& event) override;
    void onPointerUp(const platform::PointerEvent& event) override { release(); }
    void onDisable() override { release(); }
    void onDestroy() override { release(); }
    void describe(platform::Describer& d) override;

private:
    void release();
    bool held_ = false;
};
