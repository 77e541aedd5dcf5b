// The walking stick of the in-play layer's on-screen controls, for the mouse and for fingers alike.
#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_rect.h"

// A stick: press anywhere on it and drag; the offset from its centre, over `radius`, feeds two
// input axes (the walking controller reads "Horizontal" and "Vertical"). Let go, it returns to 0.
class WalkStick : public platform::Component, public platform::PointerHandler {
    MALLDAY_COMPONENT(WalkStick)
public:
    platform::Ref<platform::UiRect> _knob;  // follows the finger, within the radius
    float radius = 90.0f;                   // canvas units of a full push [Limit: > 0]
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void onPointerDown(const platform::PointerEvent& event) override { follow(event); }
    void onPointerDrag(const platform::PointerEvent& event) override { follow(event); }
    void onPointerUp(const platform::PointerEvent& event) override { release(); }
    void onDisable() override { release(); }
    void describe(platform::Describer& d) override;

private:
    void follow(const platform::PointerEvent& event);
    void release();
    void feed(float x, float y);
};
