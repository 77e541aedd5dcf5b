// Bound keys clicking the top-most reachable button marked with their action.
#include "platform/ui/button_keys.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace platform {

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

std::vector<std::string> ButtonKeys::actionsFor(Key key) const {
    std::vector<std::string> out;
    for (const Binding& b : bindings_)
        if (b.key == key) out.push_back(b.action);
    return out;
}

void ButtonKeys::beginFrame() {
    InputSystem* input = InputSystem::current();
    UiSystem* ui = UiSystem::current();
    if (!input || !ui || !input->anyKeyPressed()) return;
    // Each pressed key clicks once; keys are looked at in binding order, and a click that closes a
    // dialog shows the next key the screen beneath (topButtonForKey lays out afresh).
    std::vector<Key> done;
    for (const Binding& b : bindings_) {
        if (!input->keyPressed(b.key) || std::find(done.begin(), done.end(), b.key) != done.end()) continue;
        UiButton* button = ui->topButtonForKey(b.action);
        if (!button) continue;
        done.push_back(b.key);
        logInfo("key " + std::string(keyName(b.key)) + " presses " + button->object().path());
        button->click();
    }
}

ButtonKeys& installButtonKeys(EngineCore& engine) {
    if (ButtonKeys* existing = engine.system<ButtonKeys>()) return *existing;
    return *engine.addSystem(std::make_unique<ButtonKeys>());
}

}  // namespace platform
