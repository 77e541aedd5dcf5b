// Analytics event names and sending.
#include "services/pex_analytics_manager.h"

#include "platform/base/log.h"
#include "platform/scene/surviving_instance.h"

PexAnalyticsManager& PexAnalyticsManager::instance() {
    static PexAnalyticsManager placeholder;
    return instance_ ? *instance_ : placeholder;
}

void PexAnalyticsManager::onWake() { platform::claimSurvivingInstance(instance_, *this); }

std::string PexAnalyticsManager::eventName(PexAnalyticsEvent event, int number) {
    std::string n = std::to_string(number);
    switch (event) {
        case PexAnalyticsEvent::GameLaunch: return "GameLaunch";
        case PexAnalyticsEvent::PlayBtn: return "play-btn-click";
        case PexAnalyticsEvent::SettingsBtn: return "settings-btn-click";
        case PexAnalyticsEvent::RateUsBtn: return "rateus-btn-click";
        case PexAnalyticsEvent::RateUsInGame: return "rateus-in-game";
        case PexAnalyticsEvent::RateUsYes: return "rateus-yes";
        case PexAnalyticsEvent::RateUsNo: return "rateus-no";
        case PexAnalyticsEvent::MoreGamesBtn: return "moregames-btn-click";
        case PexAnalyticsEvent::ExitBtn: return "exit-btn-click";
        case PexAnalyticsEvent::HelpBtn: return "help-ban-click";
        case PexAnalyticsEvent::ShopOpen: return "shop-open";
        case PexAnalyticsEvent::WatchVideoUnlockLvl: return "watch-video-UnlcokLVL";
        case PexAnalyticsEvent::WatchVideoEarnCoins: return "watch-video-EarnCoins";
        case PexAnalyticsEvent::PlayerPurchased: return "player-" + n + "-purchased";
        case PexAnalyticsEvent::PlayerSelect: return "player-" + n + "-selected";
        case PexAnalyticsEvent::VehiclePurchased: return "vehicle-" + n + "-purchased";
        case PexAnalyticsEvent::VehicleSelect: return "vehicle-" + n + "-selected";
        case PexAnalyticsEvent::WeaponPurchased: return "weapon-" + n + "-purchased";
        case PexAnalyticsEvent::WeaponSelect: return "weapon-" + n + "-selected";
        case PexAnalyticsEvent::ToolPurchased: return "tool-" + n + "-purchased";
        case PexAnalyticsEvent::ToolSelect: return "tool-" + n + "-selected";
        case PexAnalyticsEvent::ItemPurchased: return "item-" + n + "-purchased";
        case PexAnalyticsEvent::ItemSelect: return "item-" + n + "-selected";
        case PexAnalyticsEvent::InAppPurchased: return "iap-bundle-" + n + "-purchased";
        case PexAnalyticsEvent::LevelPlay: return "level-" + n + "-play";
        case PexAnalyticsEvent::LevelFailed: return "level-" + n + "-failed";
        case PexAnalyticsEvent::LevelComplete: return "level-" + n + "-complete";
        case PexAnalyticsEvent::GameModeSelected: return "gamemode-" + n + "-selected";
        case PexAnalyticsEvent::OnApplicationPause: return "OnApplicationPause";
        case PexAnalyticsEvent::OnApplicationResume: return "OnApplicationResume";
        case PexAnalyticsEvent::OnApplicationQuit: return "OnApplicationQuit";
    }
    return "unrecognized";
}

void PexAnalyticsManager::LogEvent(PexAnalyticsEvent event) { send(eventName(event, 0)); }

void PexAnalyticsManager::LogEvent(PexAnalyticsEvent event, int number) { send(eventName(event, number)); }

void PexAnalyticsManager::send(const std::string& name) {
    if (!instance_ || instance_.get() != this) {
        platform::logError("ANALYTICS MANAGER NOT WORKING: event " + name + " not sent");
        return;
    }
    platform::logInfo("analytics event " + name);
    sentEvents_.push_back(name);
}

void PexAnalyticsManager::describe(platform::Describer& d) {
    d.operation("LogEvent", [this](int event) { LogEvent(PexAnalyticsEvent(event)); });
    d.operation("LogEventNumber", [this](int event, int number) { LogEvent(PexAnalyticsEvent(event), number); });
}
