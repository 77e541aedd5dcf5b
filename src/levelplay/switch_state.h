// The control-mode switcher: walking, car or motorbike, one at a time, each with its camera and
// its on-screen controls.
#pragma once

#include <vector>

#include "platform/events/events.h"
#include "platform/scene/scene.h"

class SwitchState : public platform::Component {
    MALLDAY_COMPONENT(SwitchState)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // Control mode and vehicle kind.
    enum class type : int { car = 0, character = 1, bike = 2 };

    static inline platform::Ref<SwitchState> instance;
    // Raised with the mode just switched on (the HUD shows the matching on-screen controls).
    static inline platform::StaticEvent<type> OnControlModeChanged;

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
