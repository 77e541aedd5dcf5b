// Bound keys clicking the top-most reachable button marked with their action.
#include "platform/ui/button_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Turns the frame's key presses and a pad stick into focus moves and button clicks. beginFrame()
// moves the focus first, then lets activating keys click the focused widget, then walks the
// bindings and clicks the top button found for a pressed key's action. A key that has clicked is
// spent for that frame, so its later bindings are passed over.
void ButtonKeys::bind(Key key, std::string action) {
    if (key == Key::Unknown || action.empty()) {
        logError("button keys: a binding needs a known key and an action; ignored");
        return;
    }
    const bool known = std::any_of(bindings_.begin(), bindings_.end(),
                                   [&](const Binding& b) { return b.key == key && b.action == action; });
    if (!known) bindings_.push_back({key, std::move(action)});
}

void ButtonKeys::unbind(Key key) {
    std::erase_if(bindings_, [key](const Binding& b) { return b.key == key; });
}

void ButtonKeys::bindAsPressed(Key key, std::string action) {
    bind(key, std::move(action));
    if (!bindings_.empty() && bindings_.back().key == key) bindings_.back().asPressed = true;
}

void ButtonKeys::bindFocus(Key key, UiSystem::FocusMove move) { focusKeys_.emplace_back(key, move); }

void ButtonKeys::bindFocusActivate(Key key) { activateKeys_.push_back(key); }

void ButtonKeys::setFocusStick(PadAxis x, PadAxis y) {
    stickSet_ = true;
    stickX_ = x;
    stickY_ = y;
}

bool ButtonKeys::pressed(const Binding& b) const {
    const InputSystem* input = InputSystem::current();
    if (!input) return false;
    return b.asPressed ? input->physicalKeyPressed(b.key) : input->keyPressed(b.key);
}

void ButtonKeys::moveFocusFromKeys(UiSystem& ui) {
    InputSystem& input = *InputSystem::current();
    for (const auto& [key, move] : focusKeys_)
        if (input.keyPressed(key)) ui.moveFocus(move);
    if (!stickSet_) return;
    const float x = input.padAxis(stickX_), y = input.padAxis(stickY_);
    // The larger axis decides: a push of 0.4 on both axes counts as centred, 0.6 on one is enough.
    const bool pushed = std::max(std::abs(x), std::abs(y)) > 0.5f;
    const double now = Clock::current().unscaledTime();
    if (!pushed) {
        // Letting go clears the hold, so the next push moves the focus at once, without waiting
        // for the repeat time.
        stickHeld_ = false;
        return;
    }
    if (stickHeld_ && now < stickRepeatAt_) return;
    // A push at 10.0 s moves the focus and sets the next move for 10.45; a move then sets the one
    // after for 10.75. Unscaled time keeps this working at time scale 0.
    stickRepeatAt_ = now + (stickHeld_ ? 0.3 : 0.45);  // the first repeat waits a little longer
    stickHeld_ = true;
    using Move = UiSystem::FocusMove;
    // Equal deflection on both axes counts as vertical, so 0.7 by 0.7 moves down.
    ui.moveFocus(std::abs(x) > std::abs(y) ? (x > 0 ? Move::Right : Move::Left) : (y > 0 ? Move::Down : Move::Up));
}

std::vector<std::string> ButtonKeys::actionsFor(Key key) const {
    std::vector<std::string> out;
    for (const Binding& b : bindings_)
        if (b.key == key) out.push_back(b.action);
    return out;
}

void ButtonKeys::beginFrame() {
    InputSystem* input = InputSystem::current();
    UiSystem* ui = UiSystem::current();
    if (!input || !ui) return;
    moveFocusFromKeys(*ui);
    // The stick is read before this return, so it moves the focus in frames without a key press
    // too.
    if (!input->anyKeyPressed()) return;
    // Each pressed key clicks once; keys are looked at in binding order, and a click that closes a
    // dialog shows the next key the screen beneath (topButtonForKey lays out afresh).
    std::vector<Key> done;
    // With no focused widget the key is not marked done, and its ordinary bindings below still get
    // their turn.
    for (Key key : activateKeys_)
        if (input->keyPressed(key) && std::find(done.begin(), done.end(), key) == done.end() && ui->focusedWidget()) {
            done.push_back(key);
            logInfo("key " + std::string(keyName(key)) + " presses the focused " + ui->focusedWidget()->path());
            ui->activateFocus();
        }
    for (const Binding& b : bindings_) {
        if (!pressed(b) || std::find(done.begin(), done.end(), b.key) != done.end()) continue;
        UiButton* button = ui->topButtonForKey(b.action);
        // A key that found no button stays unspent: if Escape is bound to "back" and then "close",
        // "close" is tried when nothing answers "back".
        if (!button) continue;
        done.push_back(b.key);
        // The path is read before the click, which may close the dialog that holds the button.
        logInfo("key " + std::string(keyName(b.key)) + " presses " + button->object().path());
        button->click();
    }
}

ButtonKeys& installButtonKeys(EngineCore& engine) {
    // A second install returns the first instance, so bindings made earlier are kept and no key is
    // handled twice.
    if (ButtonKeys* existing = engine.system<ButtonKeys>()) return *existing;
    return *engine.addSystem(std::make_unique<ButtonKeys>());
}

}  // namespace platform
