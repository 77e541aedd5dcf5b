// Two seconds of splash, then the menus.
#include "screens/kel_splash.h"

#include "platform/engine/engine.h"

void KelSplash::onFirstFrame() { startRoutine("loadFirstScene", loadFirstScene()); }

platform::Routine KelSplash::loadFirstScene() {
    co_await platform::waitSeconds(2);
    platform::scenes().load("Menus");
}
