// The analytics manager: the player's progress and menu use reported as named events.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"

class PexAnalyticsManager : public platform::Component {
    MALLDAY_COMPONENT(PexAnalyticsManager)
public:
    enum class Status : int { NO = 0, YES = 1 };
    enum class PexAnalyticsEvent : int {
        GameLaunch = 0,
        PlayBtn,
        SettingsBtn,
        RateUsBtn,
        RateUsInGame,
        RateUsYes,
        RateUsNo,
        MoreGamesBtn,
        ExitBtn,
        HelpBtn,
        ShopOpen,
        WatchVideoUnlockLvl,
        WatchVideoEarnCoins,
        PlayerPurchased,
        PlayerSelect,
        VehiclePurchased,
        VehicleSelect,
        WeaponPurchased,
        WeaponSelect,
        ToolPurchased,
        ToolSelect,
        ItemPurchased,
        ItemSelect,
        InAppPurchased,
        LevelPlay,
        LevelFailed,
        LevelComplete,
        GameModeSelected,
        OnApplicationPause,
        OnApplicationResume,
        OnApplicationQuit,
    };

    // The surviving manager, or a placeholder that logs and sends nothing until one wakes.
    static PexAnalyticsManager& instance();

    Status AnalyticsDebugLog = Status::NO;
    bool isFromAwake = false;

    void LogEvent(const std::string& EventName);
    void LogEvent(PexAnalyticsEvent pexAnalyticsEvent);
    void LogEvent(PexAnalyticsEvent pexAnalyticsEvent, int number);
    // The name an event is reported under ("level-5-play"); "unrecognized" outside the table.
    static std::string getStringFromEventType(PexAnalyticsEvent pexAnalyticsEvent, int number);
    static std::string eventName(PexAnalyticsEvent event, int number) { return getStringFromEventType(event, number); }
    static void Assert(bool condition, const std::string& message, const platform::SceneObject* context);
    static void AssertNotNull(const void* target, const std::string& message, const platform::SceneObject* context) {}

    // The names this manager sent, in order (tests and the automation driver).
    const std::vector<std::string>& sentEvents() const { return sentEvents_; }

    void onWake() override;
    void onFirstFrame() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;
    void describe(platform::Describer& d) override;

private:
    static std::string nameWithNumber(PexAnalyticsEvent pexAnalyticsEvent, const std::string& n);
    std::vector<std::string> sentEvents_;
    bool paused_ = false;
    static inline platform::Ref<PexAnalyticsManager> instance_;
};
