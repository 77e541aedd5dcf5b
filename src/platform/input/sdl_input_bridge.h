// Feeds SDL window events to the input system (for the window code; game code never needs it).
#pragma once

union SDL_Event;

namespace platform {

class InputSystem;

// Translates key, mouse, touch, game-controller, focus and resize events. True when the event was
// input. Controllers that arrive are opened (and closed when they leave); the input system's
// vibrations rumble every open one that can.
bool feedSdlEvent(InputSystem& input, const SDL_Event& event);

// Starts SDL's game-controller subsystem, so pads plugged in before or after arrive as events
// (SDL's own mapping database names their buttons in the standard layout; the
// SDL_GAMECONTROLLERCONFIG environment variable adds mappings). False, logged, when it cannot.
bool startGamepads();
// Closes the open pads and stops the subsystem.
void stopGamepads();

}  // namespace platform
