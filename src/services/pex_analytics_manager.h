// The analytics manager: the player's progress and menu use reported as named events.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"

class PexAnalyticsManager : public platform::Component {
    MALLDAY_COMPONENT(PexAnalyticsManager)
public:
    enum class PexAnalyticsEvent : int {
        GameLaunch = 0, PlayBtn, SettingsBtn, RateUsBtn, RateUsInGame, RateUsYes, RateUsNo, MoreGamesBtn,
        ExitBtn, HelpBtn, ShopOpen, WatchVideoUnlockLvl, WatchVideoEarnCoins, PlayerPurchased, PlayerSelect,
        VehiclePurchased, VehicleSelect, WeaponPurchased, WeaponSelect, ToolPurchased, ToolSelect,
        ItemPurchased, ItemSelect, InAppPurchased, LevelPlay, LevelFailed, LevelComplete, GameModeSelected,
        OnApplicationPause, OnApplicationResume, OnApplicationQuit,
    };

    // The surviving manager, or a placeholder that logs and sends nothing until one wakes.
    static PexAnalyticsManager& instance();

    void LogEvent(PexAnalyticsEvent event);
    void LogEvent(PexAnalyticsEvent event, int number);

    // The name an event is reported under ("level-5-play"); "unrecognized" outside the table.
    static std::string eventName(PexAnalyticsEvent event, int number);

    const std::vector<std::string>& sentEvents() const { return sentEvents_; }

    void onWake() override;
    void describe(platform::Describer& d) override;

private:
    void send(const std::string& name);
    std::vector<std::string> sentEvents_;
    static inline platform::Ref<PexAnalyticsManager> instance_;
};
