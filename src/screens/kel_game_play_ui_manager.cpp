// The HUD's start of play, countdown text and the hold of the objective dialog.
#include "screens/kel_game_play_ui_manager.h"

#include "platform/engine/engine.h"
#include "screens/kel_objective_control.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"

using Screen = CrossPromoClientController::ScreeName;

void KelGamePlayUIManager::onEnable() {
    KelObjectiveControl::OnOKClicked.subscribe(this, &KelGamePlayUIManager::KelObjectiveControl_OnOKClicked);
}

void KelGamePlayUIManager::onDisable() {
    KelObjectiveControl::OnOKClicked.unsubscribe(this, &KelGamePlayUIManager::KelObjectiveControl_OnOKClicked);
}

void KelGamePlayUIManager::onFirstFrame() {
    CrossPromoClientController::Instance().ShowIcons(Screen::GamePlay);
    instance = this;
    platform::clock().setTimeScale(0);
    if (_ObjectiveScreen) _ObjectiveScreen->setActive(true);
}

void KelGamePlayUIManager::onFrame() {
    // The gameplay manager sets the time scale to 1 on its own first frame, which may run after
    // ours: while the level-start objective is open, play stays frozen whatever ran first.
    if (_ObjectiveScreen && _ObjectiveScreen->activeInHierarchy()) platform::clock().setTimeScale(0);
}

void KelGamePlayUIManager::updateTimeUI(int timeValue) { timerText_ = std::to_string(timeValue); }

void KelGamePlayUIManager::KelObjectiveControl_OnOKClicked() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::BTNClickSFX);
    if (_ObjectiveScreen) _ObjectiveScreen->setActive(false);
    if (_mainUI) _mainUI->setActive(true);
    CrossPromoClientController::Instance().ShowIcons(Screen::GamePlay);
    OnStartGame.raise();
}

void KelGamePlayUIManager::describe(platform::Describer& d) {
    d.field("_ObjectiveScreen", _ObjectiveScreen);
    d.field("_LevelFailScreen", _LevelFailScreen);
    d.field("_LevelCompltScreen", _LevelCompltScreen);
    d.field("_RateUsScreen", _RateUsScreen);
    d.field("_mainUI", _mainUI);
    d.field("timerText", timerText_);
    d.operation("updateTimeUI", [this](int value) { updateTimeUI(value); });
    d.operation("KelObjectiveControl_OnOKClicked", [this] { KelObjectiveControl_OnOKClicked(); });
}
