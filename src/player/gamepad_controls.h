// What a game controller does in this game, and the keys that move the focus on the screens.
#pragma once

#include <map>

#include "platform/input/input.h"
#include "platform/ui/button_keys.h"

// The left stick walks and steers ("Horizontal", "Vertical"), the right trigger accelerates and
// the left one brakes and reverses; A confirms, B goes back, Start pauses, Back shows the
// objective; the d-pad and the left stick move the focus between a screen's buttons.
void bindGamepad(platform::InputSystem& input, platform::ButtonKeys& keys);

// The pad buttons that stand for keys of play: X is space (brake, and jump in the "Rig"), Y is E
// (board and get out); in the "Rig" the right shoulder sprints (shift), the left one aims (the
// right mouse button), a click of the left stick flies (F) and one of the right stick swaps the
// shoulder (Q). The player's key map starts from these (play_keys.h).
std::map<platform::Key, platform::Key> gamepadKeyAliases();

// The arrows and Tab move the focus, Enter clicks what holds it (as the pad's d-pad and A do).
void bindFocusKeys(platform::ButtonKeys& keys);
