// Analytics event names, the launch and application events, and sending through the service.
#include "services/pex_analytics_manager.h"

#include <cstdlib>

#include "platform/ads/analytics_service.h"
#include "platform/base/log.h"
#include "platform/scene/surviving_instance.h"
#include "platform/system/application.h"

// Turns game events into text names and sends them to the analytics service through one method,
// which also keeps a list of what was sent. A typed event first gets its name from a table, with a
// number inserted where the name has a place for one. Only the object that won the claim on waking
// may send; a copy or the placeholder logs an error instead. The launch event goes out at the
// first frame, and pause, resume and quit events follow the application's state.
PexAnalyticsManager& PexAnalyticsManager::instance() {
    static PexAnalyticsManager placeholder;
    return instance_ ? *instance_ : placeholder;
}

void PexAnalyticsManager::onWake() {
    // A copy that loses the claim keeps isFromAwake false, so its own launch, pause and quit
    // handlers send nothing.
    if (platform::claimSurvivingInstance(instance_, *this)) isFromAwake = true;
}

void PexAnalyticsManager::onFirstFrame() {
    if (!isFromAwake) return;
    platform::analyticsService().gameStart();
    // The service gets the debug setting once, here, while LogEvent reads the field at each call.
    // Changing it later affects only the local log.
    platform::analyticsService().setDebugMode(AnalyticsDebugLog == Status::YES);
    // The launch name has no place for a number, so the package identifier is joined on by hand:
    // for a package a.b the event is "GameLaunch-a.b".
    LogEvent(getStringFromEventType(PexAnalyticsEvent::GameLaunch, 0) + "-" +
             platform::application().packageIdentifier());
}

void PexAnalyticsManager::onAppPause(bool paused) {
    // Repeated notices of the same state are dropped. As paused_ starts false, a first notice of
    // "not paused" sends no resume event.
    if (!isFromAwake || paused == paused_) return;
    paused_ = paused;
    LogEvent(paused ? PexAnalyticsEvent::OnApplicationPause : PexAnalyticsEvent::OnApplicationResume);
}

void PexAnalyticsManager::onAppQuit() {
    if (isFromAwake) LogEvent(PexAnalyticsEvent::OnApplicationQuit);
}

// Keeps the sign of the number, whereas LogEvent removes it before building the name.
std::string PexAnalyticsManager::getStringFromEventType(PexAnalyticsEvent pexAnalyticsEvent, int number) {
    return nameWithNumber(pexAnalyticsEvent, std::to_string(number));
}

// The number arrives as text and is used only by names with a place for it; PlayBtn gives the same
// name for any number. These strings are sent as they stand, so an edited one reaches the service
// as a different event.
std::string PexAnalyticsManager::nameWithNumber(PexAnalyticsEvent pexAnalyticsEvent, const std::string& n) {
    switch (pexAnalyticsEvent) {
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
    // Reached when an integer outside the list was cast to the type, as describe allows: the last
    // value is 30, so 31 ends here.
    return "unrecognized";
}

void PexAnalyticsManager::LogEvent(PexAnalyticsEvent pexAnalyticsEvent) {
    // Events with a place for a number get 0 here, so LevelPlay is sent as "level-0-play". Use the
    // overload with a number for those.
    LogEvent(getStringFromEventType(pexAnalyticsEvent, 0));
}

// LevelComplete with 7 or with -7 is sent as "level-7-complete".
void PexAnalyticsManager::LogEvent(PexAnalyticsEvent pexAnalyticsEvent, int number) {
    // The absolute value, taken wide so that the most negative number has one too.
    LogEvent(nameWithNumber(pexAnalyticsEvent, std::to_string(std::llabs(static_cast<long long>(number)))));
}

// The other overloads end here, so the waking test, the debug log and the record apply to every
// event sent.
void PexAnalyticsManager::LogEvent(const std::string& EventName) {
    if (!isFromAwake) {
        platform::logError("LOAD SPLASH SCREEN ANALYTICS NOT WORKING...");
        return;
    }
    if (AnalyticsDebugLog == Status::YES) platform::logInfo("PexAnalytics EVENT: " + EventName);
    // Recorded before the service is called, so the list shows what was handed over, not what was
    // delivered. It is not trimmed and grows with each event.
    sentEvents_.push_back(EventName);
    platform::analyticsService().customEvent(EventName);
}

void PexAnalyticsManager::Assert(bool condition, const std::string& message, const platform::SceneObject* context) {
    // A failed condition is only logged, and execution goes on. With an object given, its scene
    // path is added in brackets.
    if (!condition) platform::logError(context ? message + " (" + context->path() + ")" : message);
}

void PexAnalyticsManager::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, AnalyticsDebugLog);
    d.operation("LogEvent", [this](int event) { LogEvent(PexAnalyticsEvent(event)); });
    // Event 24 with number 5 is sent as "level-5-play".
    d.operation("LogEventNumber", [this](int event, int number) { LogEvent(PexAnalyticsEvent(event), number); });
    d.operation("LogEventName", [this](std::string name) { LogEvent(name); });
}
