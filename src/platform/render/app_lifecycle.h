// The application's pause and resume notices from the window: minimised or sent to the
// background is a pause, restored or back in the foreground a resume.
#pragma once

namespace platform {

class Engine;

// Tells every live component (onAppPause) when the window of the engine's render system is
// minimised or restored, and on phones when the app goes to the background and comes back.
// Each change is told once. Does nothing in a run without a window.
void installAppLifecycleNotices(Engine& engine);

}  // namespace platform
