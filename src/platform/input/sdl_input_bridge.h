// Feeds SDL window events to the input system (for the window code; game code never needs it).
#pragma once

union SDL_Event;

namespace platform {

class InputSystem;

// Translates key, mouse, touch, focus and resize events. True when the event was input.
bool feedSdlEvent(InputSystem& input, const SDL_Event& event);

}  // namespace platform
