// The control-mode switcher: walking, car or motorbike, one at a time, each with its camera and
// its on-screen controls.
#pragma once

#include <vector>

#include "platform/scene/scene.h"
#include "state/control_mode.h"

class SwitchState : public platform::Component {
    MALLDAY_COMPONENT(SwitchState)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    using type = ControlMode;

    static inline platform::Ref<SwitchState> instance;
    static inline platform::StaticEvent<type>& OnControlModeChanged = ::OnControlModeChanged;

    ObjectRef mainCamera;   // the walking camera's object
    ObjectRef driveCamera;  // the car's follow camera: its camera component is switched, not the object
    ObjectRef bikeCamera;   // the motorbike's camera object
    ObjectRef carPoint;     // where the character reappears when it gets out (position only)
    ObjectRef driveCanvas;  // on-screen controls of the car
    ObjectRef bikeCanvas;   // on-screen controls of the motorbike
    ObjectRef playerKit;    // on-screen walking controls
    std::vector<ObjectRef> currentCharacters;  // walk with the player; the last entry is never switched
    ObjectRef all_levels;                      // child i is the level object of level index i
    ObjectRef car;                             // the car in play; set at start of play
    ObjectRef pCharacter;                      // the walking character in play
    ObjectRef bike;                            // the motorbike in play

    // Switch one mode off or on; other values do nothing. The objects of the mode must be set.
    void enable(type player);
    void disable(type player);

    void onWake() override;
    void describe(platform::Describer& d) override;

private:
    void setCarControl(bool on);
    void hideOtherCharacters(bool keepPlayer);
};
