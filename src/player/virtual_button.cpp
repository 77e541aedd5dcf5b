// The button's registration, its presses and its per-frame down and up edges.
#include "player/virtual_button.h"

#include "platform/input/input.h"

// Merges pointer presses and held keys into one pressed flag, then derives the one-frame down and
// up flags from it in onFrame. The registry reads those flags in place through
// VirtualInput::Button, so they change for readers without another call.
void VirtualButton::onFirstFrame() {
    button = object().getComponent<platform::UiImage>();
    if (button) releaseColor = button->color;
    VirtualInput::AddButton(inputName, this);
}

bool VirtualButton::keyHeld() const {
    platform::InputSystem& in = platform::input();
    for (const std::string& key : keys)
        if (in.keyHeld(key) || in.keyPressed(key)) return true;
    return false;
}

void VirtualButton::showPressed() {
    // Either source is enough, so lifting a finger while a key is held keeps the button down.
    pressed = pointersHolding_ > 0 || keysHolding_;
    if (button) button->color = pressed ? pressColor : releaseColor;
}

void VirtualButton::onPointerDown(const platform::PointerEvent&) {
    ++pointersHolding_;
    showPressed();
}

void VirtualButton::onPointerUp(const platform::PointerEvent&) {
    // Stops at zero: a negative count would swallow a later press.
    if (pointersHolding_ > 0) --pointersHolding_;
    showPressed();
}

void VirtualButton::onFrame() {
    if (!keys.empty()) {
        bool held = keyHeld();
        if (held != keysHolding_) {
            keysHolding_ = held;
            showPressed();
        }
    }
    if (pressed) {
        // The first held frame has frames at 0 and raises pressedDown; the second clears it, and
        // the growing count keeps it down.
        if (pressedDown) pressedDown = false;
        else if (frames == 0) pressedDown = true;
        frames += 1;
    } else {
        // A nonzero count left from the hold raises pressedUp once; zeroing it below stops a
        // repeat.
        if (pressedUp) pressedUp = false;
        else if (frames != 0) pressedUp = true;
        frames = 0;
        pressedDown = false;
    }
}

void VirtualButton::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, inputName, pressColor, keys, pressed, pressedDown, pressedUp, frames);
}
