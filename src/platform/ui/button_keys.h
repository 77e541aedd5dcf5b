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

namespace platform {

class ButtonKeys final : public EngineSystem {
public:
    // A key may press for several actions, tried in the order bound: the first that finds a
    // button wins. Binding the same pair again does nothing.
    void bind(Key key, std::string action);
    void unbind(Key key);
    std::vector<std::string> actionsFor(Key key) const;

    // In the input phase, after the input system rolled the frame's keys: the click runs here.
    void beginFrame() override;

private:
    struct Binding {
        Key key;
        std::string action;
    };
    std::vector<Binding> bindings_;
};

// Adds the key bindings to the engine; install after the input and the UI systems so the frame's
// presses are rolled before they are read.
ButtonKeys& installButtonKeys(EngineCore& engine);

}  // namespace platform
