// The on-screen controls of the in-play layer, for the mouse and for fingers alike: a walking
// stick, hold buttons for driving, and the switch that shows the set for the control mode.
#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_rect.h"
#include "state/control_mode.h"

// A stick: press anywhere on it and drag; the offset from its centre, over `radius`, feeds two
// input axes (the walking controller reads "Horizontal" and "Vertical"). Let go, it returns to 0.
class KelWalkStick : public platform::Component, public platform::PointerHandler {
    MALLDAY_COMPONENT(KelWalkStick)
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

// A button held for as long as it is pressed: it holds `axis` at `value` (steer -1 or 1,
// throttle 1, brake and reverse -1, handbrake 1). Two buttons on one axis: the newer press wins,
// and letting it go hands the axis back to the one still held.
class KelHoldButton : public platform::Component, public platform::PointerHandler {
    MALLDAY_COMPONENT(KelHoldButton)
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

// Shows the walking stick while walking and the driving controls in the car or on the bike.
class KelControlsSwitch : public platform::Component {
    MALLDAY_COMPONENT(KelControlsSwitch)
public:
    platform::Ref<platform::SceneObject> _walkControls;
    platform::Ref<platform::SceneObject> _driveControls;

    // Switched to `mode`: only its controls show.
    void ShowControlsFor(ControlMode mode);

    // Subscribed from waking to destruction: a switch while the HUD is hidden (a cut-scene)
    // still picks the right controls for when it shows again.
    void onWake() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;
};
