// Passing the app's pause and resume to the sound and to the components.
#include "platform/app/app_pause.h"

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/audio/audio_system.h"

namespace platform {

namespace {
bool pausedNow = false;
}

void setAppPaused(bool paused) {
    if (paused == pausedNow) return;
    pausedNow = paused;
    logInfo(paused ? "app paused (in the background)" : "app resumed");
    if (AudioSystem* audio = AudioSystem::current()) audio->setPaused(AudioSystem::PauseReason::AppFocus, paused);
    if (Engine* engine = Engine::current()) engine->scenes().broadcastAppPause(paused);
}

bool appPaused() { return pausedNow; }

}  // namespace platform
