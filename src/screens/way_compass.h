// The compass beside the distance: an arrow on the HUD turned towards the next target as the player
// sees the world (up is the way the camera looks), so the way shows in every control mode even when
// the arrow on the ground is hidden behind the vehicle or the beacon is out of sight.
#pragma once

#include "platform/scene/scene.h"

class WayCompass : public platform::Component {
    MALLDAY_COMPONENT(WayCompass)
public:
    // Degrees of the target clockwise from straight ahead on the screen, as of the last frame.
    float bearing() const { return bearing_; }
    bool showing() const { return showing_; }

    void onAfterFrame() override;
    void describe(platform::Describer& d) override {}

private:
    float bearing_ = 0.0f;
    bool showing_ = false;
};
