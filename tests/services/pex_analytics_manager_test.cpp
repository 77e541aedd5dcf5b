// The analytics manager: event names word for word, the launch and application events, the
// debug switch and the placeholder.
#include <climits>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "services/pex_analytics_manager.h"
#include "services/services_fixture.h"

namespace {

using Event = PexAnalyticsManager::PexAnalyticsEvent;

// wake() creates a manager with the chosen debug switch and runs one frame, after which the launch
// events are out. Tests compare two records: the manager's sentEvents() and the service's sent(),
// which holds an extra start event of its own.
class AnalyticsManagerTest : public ServicesFixture {
protected:
    PexAnalyticsManager* wake(PexAnalyticsManager::Status debug = PexAnalyticsManager::Status::NO) {
        auto* m = scene->createObject("Analytics")->addComponent<PexAnalyticsManager>();
        m->AnalyticsDebugLog = debug;
        frames(1);
        return m;
    }
};

// The name lookup is static and needs no manager. Names are compared letter by letter, since they
// are what the service receives. A number goes into names that have a place for it, so the quit
// event ignores its 9, and values outside the enum give "unrecognized".
TEST(AnalyticsNames, TableAndNumbers) {
    struct Case {
        Event event;
        int number;
        const char* name;
    } cases[] = {
        {Event::HelpBtn, 0, "help-ban-click"},
        {Event::WatchVideoUnlockLvl, 3, "watch-video-UnlcokLVL"},
        {Event::LevelPlay, 5, "level-5-play"},
        {Event::LevelFailed, -3, "level--3-failed"},  // the table writes what it is given
        {Event::InAppPurchased, 2, "iap-bundle-2-purchased"},
        {Event::OnApplicationQuit, 9, "OnApplicationQuit"},
        {Event(31), 0, "unrecognized"},
        {Event(-1), 0, "unrecognized"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PexAnalyticsManager::getStringFromEventType(c.event, c.number), c.name) << int(c.event);
}

// LogEvent() drops the sign before the table is asked: -3 gives "level-3-failed" here, while the
// table alone writes "level--3-failed".
TEST_F(AnalyticsManagerTest, LoggedNumbersAreAbsoluteAndMissingOnesAreZero) {
    PexAnalyticsManager* m = wake();
    m->LogEvent(Event::LevelFailed, -3);
    m->LogEvent(Event::LevelPlay);
    // The absolute value of INT_MIN is 2147483648, one more than an int can hold, so the sign has
    // to be removed in a wider or unsigned type.
    m->LogEvent(Event::LevelComplete, INT_MIN);
    m->LogEvent(Event(77), 4);
    std::vector<std::string> expected = {"level-3-failed", "level-0-play", "level-2147483648-complete", "unrecognized"};
    // Takes the last four entries, because the launch events are already in the record.
    std::vector<std::string> sent(m->sentEvents().end() - 4, m->sentEvents().end());
    EXPECT_EQ(sent, expected);
}

// The broadcasts stand in for the platform. Pause with true and with false give two different
// event names, and the service's list has five entries against the manager's four.
TEST_F(AnalyticsManagerTest, LaunchEventsInOrderThenPauseAndResume) {
    PexAnalyticsManager* m = wake();
    engine.scenes().broadcastAppPause(true);
    engine.scenes().broadcastAppPause(false);
    engine.scenes().broadcastAppQuit();
    std::vector<std::string> expected = {"game_start", "GameLaunch-com.pex.mallday", "OnApplicationPause",
                                         "OnApplicationResume", "OnApplicationQuit"};
    EXPECT_EQ(platform::analyticsService().sent(), expected);
    EXPECT_FALSE(platform::analyticsService().debugMode());
    EXPECT_EQ(m->sentEvents().size(), 4u) << "the service's own start event is not the manager's";
}

TEST_F(AnalyticsManagerTest, DebugSwitchOnlyChangesTheLog) {
    PexAnalyticsManager* m = wake();
    for (auto debug : {PexAnalyticsManager::Status::NO, PexAnalyticsManager::Status::YES}) {
        m->AnalyticsDebugLog = debug;
        // A new capture for each round, so that a line logged in one cannot satisfy the check in
        // the other.
        platform::LogCapture log;
        m->LogEvent(Event::ShopOpen);
        EXPECT_EQ(log.contains("PexAnalytics EVENT: shop-open"), debug == PexAnalyticsManager::Status::YES);
        EXPECT_EQ(platform::analyticsService().sent().back(), "shop-open") << "sent either way";
    }
}

TEST(AnalyticsPlaceholder, LogsOncePerCallAndSendsNothing) {
    // The service's record is shared by all tests in the process. Without clearing it, events from
    // an earlier test would break the final check.
    platform::analyticsService().clearRecord();
    PexAnalyticsManager& placeholder = PexAnalyticsManager::instance();
    ASSERT_FALSE(placeholder.isFromAwake);
    platform::LogCapture log;
    placeholder.LogEvent(Event::PlayBtn);
    placeholder.LogEvent("custom");
    // One error for each overload, the enum one and the free-text one.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("LOAD SPLASH SCREEN ANALYTICS NOT WORKING..."));
    EXPECT_TRUE(platform::analyticsService().sent().empty());
}

}  // namespace
