// Passing the app's pause and resume to the sound and to the components.
#include "platform/engine/app_pause.h"

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"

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
