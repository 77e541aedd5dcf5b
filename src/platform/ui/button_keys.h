// Keys that press marked buttons, so every screen works without a mouse or a finger.
//
// The game binds keys to actions in its own words (Enter to "confirm", Esc to "back"); buttons
// list the actions that press them in their `keys` field. A bound key pressed this frame clicks
// the top-most button with its action that a press at its centre would reach: the dialog on top
// answers, a button under a shade or a loading overlay does not.
//
//   ButtonKeys& keys = installButtonKeys(engine);   // after installInput and installUi
//   keys.bind(Key::Return, "confirm");
//   keys.bind(Key::Escape, "back");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/keys.h"
#include "platform/scene/engine_core.h"
#include "platform/ui/ui_system.h"

namespace platform {

class ButtonKeys final : public EngineSystem {
public:
    // A key may press for several actions, tried in the order bound: the first that finds a
    // button wins. Binding the same pair again does nothing.
    void bind(Key key, std::string action);
    void unbind(Key key);
    std::vector<std::string> actionsFor(Key key) const;
    // A binding that reads the key as pressed, before the player's own key map: shortcuts of the
    // menus stay where they are when a key of play moves.
    void bindAsPressed(Key key, std::string action);

    // Keys that move the focus (UiSystem::moveFocus), and keys that click what holds it. While a
    // widget holds the focus an activating key clicks it instead of pressing for its actions.
    void bindFocus(Key key, UiSystem::FocusMove move);
    void bindFocusActivate(Key key);
    // A pad stick that moves the focus: a push past half way moves it once, and again every
    // 0.3 s while held.
    void setFocusStick(PadAxis x, PadAxis y);

    // In the input phase, after the input system rolled the frame's keys: the click runs here.
    void beginFrame() override;

private:
    struct Binding {
        Key key;
        std::string action;
        bool asPressed = false;
    };
    bool pressed(const Binding& b) const;
    void moveFocusFromKeys(UiSystem& ui);

    std::vector<Binding> bindings_;
    std::vector<std::pair<Key, UiSystem::FocusMove>> focusKeys_;
    std::vector<Key> activateKeys_;
    bool stickSet_ = false;
    PadAxis stickX_ = PadAxis::LeftX, stickY_ = PadAxis::LeftY;
    bool stickHeld_ = false;
    double stickRepeatAt_ = 0.0;
};

// Adds the key bindings to the engine; install after the input and the UI systems so the frame's
// presses are rolled before they are read.
ButtonKeys& installButtonKeys(EngineCore& engine);

}  // namespace platform
