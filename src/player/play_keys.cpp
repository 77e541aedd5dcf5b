// The slots of play's keys, the player's choices in the settings store and the key map from them.
#include "player/play_keys.h"

#include <algorithm>
#include <cctype>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "player/gamepad_controls.h"

namespace PlayKeys {
namespace {

using platform::Key;

// Space brakes at the wheel and jumps in the "Rig": one key, so one slot.
constexpr Slot kSlots[] = {
    {Key::W, "Forward"},
    {Key::S, "Back"},
    {Key::A, "Left"},
    {Key::D, "Right"},
    {Key::Space, "Brake / jump"},
    {Key::E, "Board / get out"},
    {Key::P, "Pause"},
    {Key::O, "Objective"},
    {Key::H, "Horn"},
    {Key::C, "Camera view"},
    {Key::R, "Restart (practice)"},
    {Key::LeftShift, "Sprint"},
    {Key::F, "Fly"},
    {Key::Q, "Swap shoulder"},
};

std::string storeKey(Key slot) { return "optKey." + std::string(platform::keyName(slot)); }

bool isSlot(Key key) {
    return std::any_of(std::begin(kSlots), std::end(kSlots), [key](const Slot& s) { return s.key == key; });
}

Key stored(Key slot) {
    const int value = platform::settings().getInt(storeKey(slot), int(slot));
    const Key key = Key(std::clamp(value, 0, platform::kKeyCount - 1));
    if (value != int(key) || !platform::isKeyboardKey(key) || reserved(key)) return slot;  // a bad stored value
    return key;
}

void store(Key slot, Key key) {
    if (key == slot) platform::settings().setInt(storeKey(slot), int(slot));
    else platform::settings().setInt(storeKey(slot), int(key));
}

}  // namespace

std::span<const Slot> slots() { return kSlots; }

Key keyFor(Key slot) { return isSlot(slot) ? stored(slot) : slot; }

bool reserved(Key key) {
    switch (key) {
        case Key::Return:
        case Key::Escape:
        case Key::Tab:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right: return true;
        default: return key >= Key::F1 && key <= Key::F12;
    }
}

Change assign(Key slot, Key chosen) {
    Change change;
    if (!isSlot(slot)) return change;
    if (!platform::isKeyboardKey(chosen)) {
        change.result = Change::Result::NotKeyboard;
        return change;
    }
    if (reserved(chosen)) {
        change.result = Change::Result::Reserved;
        return change;
    }
    const Key old = keyFor(slot);
    if (old == chosen) return change;
    change.result = Change::Result::Moved;
    for (const Slot& other : kSlots)
        if (other.key != slot && keyFor(other.key) == chosen) {
            store(other.key, old);
            change.result = Change::Result::Swapped;
            change.otherSlot = other.key;
            change.otherKey = old;
        }
    store(slot, chosen);
    apply();
    return change;
}

void restoreDefaults() {
    for (const Slot& s : kSlots) store(s.key, s.key);
    apply();
}

std::map<Key, Key> keyMap() {
    std::map<Key, Key> map = gamepadKeyAliases();
    // Each moved slot: its chosen key reads as the slot's key, and the slot's own key, unless
    // another slot took it, reads as nothing (it no longer does what it did).
    for (const Slot& s : kSlots) {
        const Key chosen = keyFor(s.key);
        if (chosen == s.key) continue;
        map[chosen] = s.key;
        if (!map.contains(s.key)) map[s.key] = Key::Unknown;
    }
    for (const Slot& s : kSlots) {
        const Key chosen = keyFor(s.key);
        if (chosen != s.key) map[chosen] = s.key;  // a slot's own key taken by another slot wins
    }
    return map;
}

void apply() {
    if (platform::InputSystem* input = platform::InputSystem::current()) input->setKeyMap(keyMap());
}

std::string displayName(Key key) {
    std::string name(platform::keyName(key));
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace PlayKeys
