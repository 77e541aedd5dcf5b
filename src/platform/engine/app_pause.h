// The application's pause notification (it tells the sound and every scene, so it sits with the
// engine): the game went to the background (the window lost focus or
// was minimised; on a phone, another app came up) or came back.
#pragma once

namespace platform {

// Sound pauses for the app's focus (AudioSystem::PauseReason::AppFocus) and every live component
// hears onAppPause(paused). Telling the state it is already in does nothing, so a window that
// reports both "minimised" and "focus lost" pauses once.
void setAppPaused(bool paused);
bool appPaused();

}  // namespace platform
