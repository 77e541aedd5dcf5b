// Passing the app's pause and resume to the sound and to the components.
#include "platform/engine/app_pause.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/ads/ad_services.h"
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
    adMediation().noteWindowAway(paused);
    if (Engine* engine = Engine::current()) engine->scenes().broadcastAppPause(paused);
}

bool appPaused() { return pausedNow; }

}  // namespace platform

#ifdef __EMSCRIPTEN__
// The page calls this when its tab is hidden and shown again: the application's pause, as when
// a phone puts the game in the background.
extern "C" EMSCRIPTEN_KEEPALIVE void mallday_page_hidden(int hidden) { platform::setAppPaused(hidden != 0); }
#endif
