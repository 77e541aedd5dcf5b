// What the in-play buttons and the in-game dialogs' buttons do: scene loads, time scale,
// interstitials, analytics and where the cross-promotion icons sit.
#include <string>

#include "platform/engine/app_pause.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "screens/button_tag.h"
#include "screens/kel_level_complete.h"
#include "screens/kel_level_fail.h"
#include "screens/kel_pause.h"
#include "screens/kel_rate_us.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"

namespace {

using Screen = CrossPromoClientController::ScreeName;
using Location = PexAdsManager::PexCBLocation;

// Carries out the presses reported by the objective dialog, the in-play buttons and the pause,
// level-complete, level-fail and rate-us dialogs. Those four handlers play the click, read the
// pressed button's tag and stop there if it is not a number. A press that changes scene shows the
// loading screen first and then asks leaveFor for the load. The time scale is shared by the rest:
// pausing and the objective reminder set it to 0, and resuming sets it back to 1.
CrossPromoClientController& promoIcons() { return CrossPromoClientController::Instance(); }
void interstitial(Location at) { PexAdsManager::instance().ShowInterstitial(at); }

}  // namespace

// The load is asynchronous, so code after the call still runs; the level-fail handler shows its
// interstitial there.
void KelGamePlayUIManager::leaveFor(const char* scene) { platform::scenes().loadAsync(scene); }

void KelGamePlayUIManager::KelObjectiveControl_OnOKClicked() {
    playClickSound();
    platform::setActiveIfPresent(_objectiveScreen.get(), false);
    // The in-play layer has to be active before the onAppPause call below, which does nothing
    // while that layer is hidden.
    platform::setActiveIfPresent(_mainUI.get(), true);
    promoIcons().ShowIcons(Screen::GamePlay);
    OnStartGame.raise();
    // Started while the game is away (a browser tab held upright, say): it starts paused, as
    // it would have paused had the player gone away a moment later.
    if (platform::appPaused()) onAppPause(true);
}

void KelGamePlayUIManager::PauseBtnClicked() {
    playClickSound();
    interstitial(Location::Gameplay);
    pauseGame();
}

// Shared by the pause button and onAppPause. The resume branch of KelPause_OnBtnClicked reverses
// all three steps, so a step added here needs its counterpart there.
void KelGamePlayUIManager::pauseGame() {
    platform::clock().setTimeScale(0);
    promoIcons().HideIcons();
    platform::setActiveIfPresent(_pauseScreen.get(), true);
}

// Freezes play like pauseGame, but without a click or an interstitial. Because the time scale is
// 0, onAppPause returns early and does not open the pause dialog over the reminder.
void KelGamePlayUIManager::ObjectivesScreenBtnClicked() {
    promoIcons().HideIcons();
    platform::clock().setTimeScale(0);
    platform::setActiveIfPresent(_objectivesBtnScreen.get(), true);
}

void KelGamePlayUIManager::KelPause_OnBtnClicked(platform::UiButton& btn) {
    playClickSound();
    using Button = KelPause::Button;
    Button tag{};
    if (!readButtonTag(btn.object(), "pause dialog", tag)) return;
    // Only these two tags leave the scene; any other number falls through to resume, the one path
    // here that sets the time scale back to 1.
    if (tag == Button::Restart || tag == Button::MainMenu) {
        const bool restart = tag == Button::Restart;
        platform::setActiveIfPresent(_loadingScreen.get(), true);
        interstitial(restart ? Location::Gameplay : Location::MainMenu);
        promoIcons().ShowIcons(Screen::Loading);
        leaveFor(restart ? KelConstants::SceneNames::GAMEPLAY.c_str() : KelConstants::SceneNames::MENUS.c_str());
        return;
    }
    platform::clock().setTimeScale(1);
    platform::setActiveIfPresent(_pauseScreen.get(), false);
    // Back in play the in-play buttons are there again; the main menu's placement would sit over
    // the objectives button in the top-left corner, so the icons go where they are in play.
    promoIcons().ShowIcons(Screen::GamePlay);
}

void KelGamePlayUIManager::KelLevelComplete_OnBtnClicked(platform::UiButton& btn) {
    playClickSound();
    using Button = KelLevelComplete::Button;
    Button tag{};
    if (!readButtonTag(btn.object(), "level-complete dialog", tag)) return;
    platform::setActiveIfPresent(_loadingScreen.get(), true);
    promoIcons().HideIcons();
    promoIcons().ShowIcons(Screen::Loading);
    interstitial(Location::OnSuccess);
    promoIcons().ShowIcons(Screen::Loading);
    // By now _selectedLvl names the following level. After completing index 4 it is 5: replay puts
    // it back to 4, while the next-level branch loads gameplay with 5 as it stands.
    if (tag == Button::Replay) {
        KelSessionManager::_selectedLvl -= 1;  // completing the level moved it on by one
        leaveFor(KelConstants::SceneNames::GAMEPLAY.c_str());
    } else if (tag == Button::MainMenu) {
        leaveFor(KelConstants::SceneNames::MENUS.c_str());
    } else if (KelSessionManager::_selectedLvl == KelConstants::TOTAL_LEVELS) {
        // Level indexes run from 0 to TOTAL_LEVELS - 1, so finishing the last one leaves
        // _selectedLvl equal to TOTAL_LEVELS, which names no level.
        KelSessionManager::_selectedLvl = 0;  // past the last level: back to the menus
        leaveFor(KelConstants::SceneNames::MENUS.c_str());
    } else {
        leaveFor(KelConstants::SceneNames::GAMEPLAY.c_str());
    }
}

// Failing does not move _selectedLvl here, so a retry loads gameplay with the same level and needs
// no correction as replay does.
void KelGamePlayUIManager::KelLevelFail_OnBtnClicked(platform::UiButton& btn) {
    playClickSound();
    KelLevelFail::Button tag{};
    if (!readButtonTag(btn.object(), "level-fail dialog", tag)) return;
    platform::setActiveIfPresent(_loadingScreen.get(), true);
    promoIcons().HideIcons();
    promoIcons().ShowIcons(Screen::Loading);
    const bool retry = tag == KelLevelFail::Button::Retry;
    leaveFor(retry ? KelConstants::SceneNames::GAMEPLAY.c_str() : KelConstants::SceneNames::MENUS.c_str());
    interstitial(Location::OnFailure);
    promoIcons().ShowIcons(Screen::Loading);
}

// Each of the two known tags closes the dialog and logs its own event; any other number plays the
// click and leaves the dialog open.
void KelGamePlayUIManager::KelRateUS_OnBtnClicked(platform::UiButton& btn) {
    playClickSound();
    using Button = KelRateUS::Button;
    Button tag{};
    if (!readButtonTag(btn.object(), "rate-us dialog", tag)) return;
    if (tag == Button::NotNow) {
        platform::setActiveIfPresent(_rateUsScreen.get(), false);
        PexAnalyticsManager::instance().LogEvent(PexAnalyticsManager::PexAnalyticsEvent::RateUsNo);
    } else if (tag == Button::Rate) {
        platform::setActiveIfPresent(_rateUsScreen.get(), false);
        // The market scheme opens the Android store app at the page of this package.
        platform::urlOpener().open("market://details?id=" + platform::application().packageIdentifier());
        // Written only when the player chooses to rate; declining leaves the stored value alone.
        platform::settings().setInt("ratepref", 20);
        PexAnalyticsManager::instance().LogEvent(PexAnalyticsManager::PexAnalyticsEvent::RateUsYes);
    }
}
