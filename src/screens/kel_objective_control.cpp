// Showing the level's objective and the two kinds of OK.
#include "screens/kel_objective_control.h"

#include "platform/engine/engine.h"
#include "state/kel_game_economy.h"
#include "state/kel_session_manager.h"

void KelObjectiveControl::onFirstFrame() {
    if (_objectiveTxt) _objectiveTxt->setText(KelGameEconomy::objectiveText(KelSessionManager::_selectedLvl));
}

void KelObjectiveControl::OKButtonClick(int i) {
    if (OkDialog(i) == OkDialog::LevelStart) {
        if (OnOKClicked.subscriberCount() > 0) OnOKClicked.raise();
        return;
    }
    platform::clock().setTimeScale(1);
    object().setActive(false);
}

void KelObjectiveControl::describe(platform::Describer& d) {
    // the key is capitalised after the underscore, the member not
    d.field("_ObjectiveTxt", _objectiveTxt);
    d.operation("OKButtonClick", [this](int i) { OKButtonClick(i); });
}
