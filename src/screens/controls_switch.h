// Which set of the in-play layer's on-screen controls shows: walking or driving.
#pragma once

#include "platform/scene/scene.h"
#include "state/control_mode.h"

// Shows the walking stick while walking and the driving controls in the car or on the bike.
class ControlsSwitch : public platform::Component {
    MALLDAY_COMPONENT(ControlsSwitch)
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
