// The game's mapping of a pad's sticks, triggers and buttons, and of the focus keys.
#include "player/gamepad_controls.h"

using platform::Key;
using platform::PadAxis;
using Move = platform::UiSystem::FocusMove;

// The left stick, A and the triggers serve play and screens at once: the same stick feeds the axes
// and moves the focus, and A both confirms and clicks the focused button.
void bindGamepad(platform::InputSystem& input, platform::ButtonKeys& keys) {
    // SDL's sticks are y down: up on the stick is forward.
    input.bindPadAxis("Horizontal", PadAxis::LeftX, 1.0f);
    input.bindPadAxis("Vertical", PadAxis::LeftY, -1.0f);
    // The triggers share "Vertical" with the stick, the right one pushing it positive and the left
    // one negative.
    input.bindPadAxis("Vertical", PadAxis::RightTrigger, 1.0f);
    input.bindPadAxis("Vertical", PadAxis::LeftTrigger, -1.0f);
    keys.bind(Key::PadA, "confirm");
    keys.bind(Key::PadB, "back");
    keys.bind(Key::PadStart, "pause");
    keys.bind(Key::PadBack, "objectives");
    keys.bindFocus(Key::PadUp, Move::Up);
    keys.bindFocus(Key::PadDown, Move::Down);
    keys.bindFocus(Key::PadLeft, Move::Left);
    keys.bindFocus(Key::PadRight, Move::Right);
    keys.bindFocusActivate(Key::PadA);
    keys.setFocusStick(PadAxis::LeftX, PadAxis::LeftY);
}

// From the pad button to the key it stands for. None of these six is bound in bindGamepad, so a
// press has one meaning.
std::map<Key, Key> gamepadKeyAliases() {
    return {{Key::PadX, Key::Space},
            {Key::PadY, Key::E},
            {Key::PadRightShoulder, Key::LeftShift},
            {Key::PadLeftShoulder, Key::MouseRight},
            {Key::PadLeftStick, Key::F},
            {Key::PadRightStick, Key::Q}};
}

void bindFocusKeys(platform::ButtonKeys& keys) {
    // Tab steps through the order of the buttons, while the arrows move by direction.
    keys.bindFocus(Key::Tab, Move::Next);
    keys.bindFocus(Key::Up, Move::Up);
    keys.bindFocus(Key::Down, Move::Down);
    keys.bindFocus(Key::Left, Move::Left);
    keys.bindFocus(Key::Right, Move::Right);
    keys.bindFocusActivate(Key::Return);
}
