// Stick to controller: "Horizontal" turns, "Vertical" walks.
#include "player/joystick_controller.h"

#include "platform/base/log.h"
#include "platform/input/input.h"

// The controller is looked up once; each physics step then overwrites both its inputs with the
// current axis values.
void joystickController::onFirstFrame() { cc = object().getComponent<Character_Controller>(); }

void joystickController::onPhysicsStep() {
    if (!cc) {
        // The flag limits a missing controller to one log line instead of one per step.
        if (!missingLogged_)
            platform::logError("joystickController on " + object().path() + ": no Character_Controller on the object");
        missingLogged_ = true;
        return;
    }
    cc->inputRotate = platform::input().axis("Horizontal");
    cc->inputMove = platform::input().axis("Vertical");
}
