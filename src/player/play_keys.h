// Keys of the player's own choosing for play: every key the game reads in play is a slot, named
// by the key it has out of the box; the player gives a slot another key on the keys screen, and
// the input system's key map then reads that key as the slot's. Kept in the settings store
// ("optKey.<slot key name>" = the chosen key's number), so it survives restarts.
#pragma once

#include <map>
#include <span>
#include <string>

#include "platform/input/keys.h"

namespace PlayKeys {

struct Slot {
    platform::Key key;   // the key out of the box, which the game reads
    const char* action;  // what it does, as the keys screen shows it
};

// In the order the keys screen lists them.
std::span<const Slot> slots();

// The key the player chose for a slot (the slot's own key unless moved).
platform::Key keyFor(platform::Key slot);

// Keys no slot can take: those that answer the screens (Enter, Esc, the arrows, Tab) and the
// developer's function keys.
bool reserved(platform::Key key);

struct Change {
    enum class Result { Moved, Swapped, Reserved, NotKeyboard, Unchanged } result = Result::Unchanged;
    platform::Key otherSlot = platform::Key::Unknown;  // Swapped: the slot that held the key
    platform::Key otherKey = platform::Key::Unknown;   // Swapped: the key that slot has now
};

// Gives `slot` the key `chosen`. A key another slot holds is a clash, resolved by a swap: that
// slot takes this slot's old key, and the answer says so. Reserved and non-keyboard keys are
// refused. Stored and applied at once.
Change assign(platform::Key slot, platform::Key chosen);

// Every slot back to its own key.
void restoreDefaults();

// The input system's key map from the stored choices (and the pad's keys, gamepad_controls.h).
std::map<platform::Key, platform::Key> keyMap();
void apply();

// "Horn: H"-style text of a key for the screen ("Space", "Left shift", "F").
std::string displayName(platform::Key key);

}  // namespace PlayKeys
