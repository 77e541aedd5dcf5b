// The HUD's own life: subscriptions, the first frame, the countdown text and the parking meter.
#include "screens/kel_game_play_ui_manager.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/ui_image.h"
#include "screens/kel_level_complete.h"
#include "screens/kel_level_fail.h"
#include "screens/kel_pause.h"
#include "screens/kel_rate_us.h"
#include "screens/kel_objective_control.h"
#include "screens/shown_way.h"
#include "services/cross_promo_client_controller.h"
#include "state/mark_colours.h"

using Screen = CrossPromoClientController::ScreeName;
using Self = KelGamePlayUIManager;

void KelGamePlayUIManager::onEnable() {
    KelObjectiveControl::OnOKClicked.subscribe(this, &Self::KelObjectiveControl_OnOKClicked);
    KelLevelFail::OnBtnClicked.subscribe(this, &Self::KelLevelFail_OnBtnClicked);
    KelLevelComplete::OnBtnClicked.subscribe(this, &Self::KelLevelComplete_OnBtnClicked);
    KelPause::OnBtnClicked.subscribe(this, &Self::KelPause_OnBtnClicked);
    KelRateUS::OnBtnClicked.subscribe(this, &Self::KelRateUS_OnBtnClicked);
}

void KelGamePlayUIManager::onDisable() {
    KelObjectiveControl::OnOKClicked.unsubscribe(this, &Self::KelObjectiveControl_OnOKClicked);
    KelLevelFail::OnBtnClicked.unsubscribe(this, &Self::KelLevelFail_OnBtnClicked);
    KelLevelComplete::OnBtnClicked.unsubscribe(this, &Self::KelLevelComplete_OnBtnClicked);
    KelPause::OnBtnClicked.unsubscribe(this, &Self::KelPause_OnBtnClicked);
    KelRateUS::OnBtnClicked.unsubscribe(this, &Self::KelRateUS_OnBtnClicked);
}

void KelGamePlayUIManager::onFirstFrame() {
    CrossPromoClientController::Instance().ShowIcons(Screen::GamePlay);
    instance = this;
    platform::clock().setTimeScale(0);
    if (_objectiveScreen) _objectiveScreen->setActive(true);
}

void KelGamePlayUIManager::onFrame() {
    // The gameplay manager sets the time scale to 1 on its own first frame, which may run after
    // ours: while the level-start objective is open, play stays frozen whatever ran first.
    if (_objectiveScreen && _objectiveScreen->activeInHierarchy()) platform::clock().setTimeScale(0);

    updateDistanceUI();

    // Parking progress, one step per drawn frame whatever the time scale.
    const bool* parking = vehicleParking.get();
    if (!parking || !_parkingImage) return;
    platform::UiImage* fill = _parkingImage->getComponent<platform::UiImage>();
    if (*parking) {
        _parkingImage->setActive(true);
        if (fill) fill->setFillAmount(fill->fillAmount() + 0.01f);
    } else {
        _parkingImage->setActive(false);
        if (fill) fill->setFillAmount(0.0f);
    }
}

void KelGamePlayUIManager::updateTimeUI(int timeValue) {
    if (_timerText) _timerText->setText(std::to_string(timeValue));
}

void KelGamePlayUIManager::updateDistanceUI() {
    if (!_distanceText) return;
    // Whole metres to the next target; blank while there is none (a cut-scene, the level decided).
    const ShownWay* finder = ShownWay::current.get();
    const float metres = finder ? finder->distanceToTarget() : -1.0f;
    _distanceText->setText(metres < 0 ? std::string() : std::to_string(int(std::lround(metres))) + " m");
}

void KelGamePlayUIManager::showLevelStars(int stars) {
    if (!_levelCompleteStars) return;
    for (int s = 1; s <= 3; ++s) {
        platform::SceneObject* star = _levelCompleteStars->findChild("Star" + std::to_string(s));
        platform::UiImage* image = star ? star->getComponent<platform::UiImage>() : nullptr;
        if (!image) continue;
        // Unearned stars stay as outlines, so the player sees how many more a faster run gives.
        const bool earned = s <= stars;
        image->sprite = earned ? "star" : "star_hollow";
        image->color = earned ? MarkColours::colour(MarkColours::Meaning::Earned, platform::UiColor(1.0f, 0.8f, 0.15f, 1.0f))
                              : platform::UiColor(0.55f, 0.55f, 0.6f, 1.0f);
    }
}

void KelGamePlayUIManager::showFailReason(FailReason reason) {
    if (_levelFailReason) _levelFailReason->setText(reason == FailReason::timeUp ? "Time's up!" : "Someone was hit!");
}

void KelGamePlayUIManager::onAppPause(bool paused) {
    if (!paused || !_mainUI || !_mainUI->activeInHierarchy()) return;
    // Already stopped (the pause dialog, the reminder, a dialog over the layer): nothing to hold.
    if (_pauseScreen && _pauseScreen->activeSelf()) return;
    if (platform::clock().timeScale() == 0) return;
    // As the pause button does, without its click or its interstitial: the sound is already held,
    // a click heard on coming back would be a press the player never made, and an ad card over the
    // pause dialog would greet a player who asked for nothing.
    pauseGame();
}

void KelGamePlayUIManager::describe(platform::Describer& d) {
    // keys capitalised after the underscore, the members not
    d.field("_ObjectiveScreen", _objectiveScreen);
    d.field("_PauseScreen", _pauseScreen);
    d.field("_LevelFailScreen", _levelFailScreen);
    d.field("_LevelCompltScreen", _levelCompltScreen);
    d.field("_RateUsScreen", _rateUsScreen);
    d.field("_LoadingScreen", _loadingScreen);
    MALLDAY_FIELDS(d, _mainUI);
    // the same
    d.field("_ObjectivesBtnScreen", _objectivesBtnScreen);
    MALLDAY_FIELDS(d, _shoppingTipText, _parkingImage, _timerText, _distanceText, _levelCompleteStars,
                   _levelFailReason);
    d.operation("updateTimeUI", [this](int value) { updateTimeUI(value); });
    d.operation("PauseBtnClicked", [this] { PauseBtnClicked(); });
    d.operation("ObjectivesScreenBtnClicked", [this] { ObjectivesScreenBtnClicked(); });
    d.operation("KelObjectiveControl_OnOKClicked", [this] { KelObjectiveControl_OnOKClicked(); });
}
