// Routing the main menu's presses and starting the chosen level.
#include "screens/kel_menus_manager.h"

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "screens/button_tag.h"
#include "screens/kel_level_selection.h"
#include "screens/kel_more_games.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"

namespace {

using Screen = CrossPromoClientController::ScreeName;
using Event = PexAnalyticsManager::PexAnalyticsEvent;
using Tag = KelMenusManager::MenusBtnsTag;

// Routes presses on the main menu and the exit screen by the number in each button's tag,
// switching screen objects on and off and triggering the promo icons, interstitials, analytics and
// click sound that go with them. The screens are optional references, switched through a helper
// that takes a missing one. A chosen level arrives separately, as a static event heard between
// enabling and disabling, and ends in the asynchronous load of the gameplay scene.
CrossPromoClientController& promo() { return CrossPromoClientController::Instance(); }
void logEvent(Event event) { PexAnalyticsManager::instance().LogEvent(event); }
void interstitial() { PexAdsManager::instance().ShowInterstitial(PexAdsManager::PexCBLocation::MainMenu); }

}  // namespace

void KelMenusManager::onEnable() {
    // The event is static and outlives this component, so onDisable has to remove exactly this
    // subscription; otherwise a level choice would still be routed to a menu that is switched off.
    KelLevelSelection::OnLvlClicked.subscribe(this, &KelMenusManager::KelLevelSelection_OnLvlClicked);
}

void KelMenusManager::onDisable() {
    KelLevelSelection::OnLvlClicked.unsubscribe(this, &KelMenusManager::KelLevelSelection_OnLvlClicked);
}

void KelMenusManager::onFirstFrame() {
    platform::clock().setTimeScale(1);  // a gameplay dialog left the game frozen
    promo().ShowIcons(Screen::MainMenu);
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::MMMUSIC);
}

// The tag only decides what opens. Hiding the main menu stands outside that check, so a press
// whose tag cannot be read hides it as well.
void KelMenusManager::menusButtonClick(platform::UiButton& btn) {
    playClickSound();
    int tag = -1;
    if (readButtonTag(btn.object(), "main menu", tag)) {
        switch (Tag(tag)) {
            case Tag::MAINMENU: platform::logInfo("Back To MainMenu?"); break;
            case Tag::SETTINGS:
                interstitial();
                platform::setActiveIfPresent(_settingsScreen.get(), true);
                logEvent(Event::SettingsBtn);
                break;
            case Tag::EXIT:
                interstitial();
                platform::setActiveIfPresent(_exitScreen.get(), true);
                logEvent(Event::ExitBtn);
                break;
            case Tag::LEVELSELECTION:
                interstitial();
                logEvent(Event::PlayBtn);
                platform::setActiveIfPresent(_levelSelection.get(), true);
                promo().HideIcons();
                promo().ShowIcons(Screen::ItemSelection);
                break;
            case Tag::MOREGAMES:
                openStorePage("moreGamesAndroid");
                logEvent(Event::MoreGamesBtn);
                break;
            case Tag::RATEUS: platform::setActiveIfPresent(_rateUsScreen.get(), true); break;
            // Shares the default branch: no screen opens, and only the hiding after the switch
            // takes place.
            case Tag::SHOP:
            default: break;
        }
    }
    // Every press leaves the menu, the shop and unknown numbers too.
    platform::setActiveIfPresent(_mainmenuScreen.get(), false);
}

// Serves whichever screen is being left: the caller passes it in, and it is hidden only after the
// main menu has been switched on.
void KelMenusManager::backToMainMenuFrom(platform::SceneObject& fromGameObj) {
    promo().ShowIcons(Screen::MainMenu);
    playClickSound();
    platform::setActiveIfPresent(_mainmenuScreen.get(), true);
    promo().HideIcons();
    promo().ShowIcons(Screen::MainMenu);
    fromGameObj.setActive(false);
}

void KelMenusManager::exitScreenBtnActions(platform::UiButton& btn) {
    playClickSound();
    ExitBtnsTag tag{};
    // Unlike the main menu, an unreadable tag changes nothing here, so a button without a proper
    // number cannot quit the game. A number that is read but is not STAY, say 1 or 7, does quit.
    if (!readButtonTag(btn.object(), "exit screen", tag)) return;
    if (tag == ExitBtnsTag::STAY) {
        platform::setActiveIfPresent(_exitScreen.get(), false);
        platform::setActiveIfPresent(_mainmenuScreen.get(), true);
        return;
    }
    platform::logInfo("quitting from the exit screen");
    platform::application().quit();
}

void KelMenusManager::GoToRateUs() {
    // On Android the market scheme leads to the store app's page for the given package, here the
    // running build's own identifier.
    platform::urlOpener().open("market://details?id=" + platform::application().packageIdentifier());
    logEvent(Event::RateUsBtn);
}

// Takes no argument because the chosen level is already in KelSessionManager::_selectedLvl when
// the event is raised.
void KelMenusManager::KelLevelSelection_OnLvlClicked() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->StopMusic();
    interstitial();
    promo().HideIcons();
    platform::setActiveIfPresent(_loadingImage.get(), true);
    promo().ShowIcons(Screen::Loading);
    // The load is asynchronous, so the loading image switched on above can be seen while it runs.
    platform::scenes().loadAsync(KelConstants::SceneNames::GAMEPLAY);
}

void KelMenusManager::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _mainmenuScreen, _settingsScreen, _exitScreen, _levelSelection, _rateUsScreen);
    // the key is capitalised after the underscore, the member not
    d.field("_LoadingImage", _loadingImage);
    d.operation("menusButtonClick", [this](platform::SceneObject* button) {
        // The object may be null or carry no UiButton. Both cases end in the error line, because
        // menusButtonClick takes a reference and cannot be handed nothing.
        if (auto* btn = button ? button->getComponent<platform::UiButton>() : nullptr) menusButtonClick(*btn);
        else platform::logError("KelMenusManager.menusButtonClick needs a button object");
    });
    d.operation("backToMainMenuFrom", [this](platform::SceneObject* screen) {
        if (screen) backToMainMenuFrom(*screen);
        else platform::logError("KelMenusManager.backToMainMenuFrom needs the screen to leave");
    });
    d.operation("exitScreenBtnActions", [this](platform::SceneObject* button) {
        if (auto* btn = button ? button->getComponent<platform::UiButton>() : nullptr) exitScreenBtnActions(*btn);
        else platform::logError("KelMenusManager.exitScreenBtnActions needs a button object");
    });
    d.operation("GoToRateUs", [this] { GoToRateUs(); });
}
