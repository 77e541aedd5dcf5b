// The control modes of play and the event raised as one is switched on. The level's mode switcher
// raises it; the on-screen controls, which stand below the level, listen.
#pragma once

#include "platform/events/events.h"

// Control mode and vehicle kind.
enum class ControlMode : int { car = 0, character = 1, bike = 2 };

// Raised with the mode just switched on (the HUD shows the matching on-screen controls).
inline platform::StaticEvent<ControlMode> OnControlModeChanged;
