// The control-mode switcher: walking, car or motorbike, one at a time.
#pragma once

#include "platform/events/events.h"
#include "platform/scene/scene.h"

class SwitchState : public platform::Component {
    MALLDAY_COMPONENT(SwitchState)
public:
    // Control mode and vehicle kind.
    enum class type : int { car = 0, character = 1, bike = 2 };

    static inline platform::Ref<SwitchState> instance;
    // Raised with the mode just switched to (the HUD shows the matching on-screen controls).
    static inline platform::StaticEvent<type> OnControlModeChanged;

    platform::Ref<platform::SceneObject> car;         // the car in play; set at start of play
    platform::Ref<platform::SceneObject> pCharacter;  // the walking character in play
    platform::Ref<platform::SceneObject> bike;        // the motorbike in play

    void enable(type player);
    void disable(type player);

    void onWake() override;
    void describe(platform::Describer& d) override;
};
