// Confirming the objective dialog for unattended runs.
#include "app/play_starter.h"

#include "platform/base/log.h"
#include "screens/kel_game_play_ui_manager.h"

// Polls after each frame until the HUD exists and its objective dialog is active, then presses OK;
// done_ is set first, so later calls return at once.
void PlayStarter::afterFrame() {
    if (done_) return;
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    if (!hud || !hud->_objectiveScreen || !hud->_objectiveScreen->activeInHierarchy()) return;
    done_ = true;
    platform::logInfo("starting play (--start)");
    hud->KelObjectiveControl_OnOKClicked();
}
