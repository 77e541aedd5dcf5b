// Copies the on-screen joystick's two axes into the character's controller every physics step.
#pragma once

#include "platform/scene/scene.h"
#include "player/character_controller.h"

class joystickController : public platform::Component {
    MALLDAY_COMPONENT(joystickController)
public:
    platform::Ref<Character_Controller> cc;  // "cc": the controller on the same object (first frame)

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void describe(platform::Describer& d) override { MALLDAY_FIELDS(d, cc); }

private:
    bool missingLogged_ = false;
};
