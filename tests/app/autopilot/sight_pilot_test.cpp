// The by-sight pilot may go only by what the screen shows: with the beacon and the arrow taken
// out of a level it has nothing to go by and is lost, while the map-reading pilot, which reads
// the target from the scene, still wins it.
#include <gtest/gtest.h>

#include "app/autopilot/autoplay_session.h"
#include "support/headless_game.h"

namespace {

autopilot::LevelResult playLevel(bool bySight, bool showTheWay) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGameWithDataFolder(engine, temp);
    EXPECT_TRUE(engine.scenes().loadNow("Splash"));
    LaunchOptions options;
    options.headless = true;
    options.bySight = bySight;
    autopilot::AutoplaySession session(engine, options);
    constexpr int kLevel = 1;  // in the mall: walk to the buggy, ride it to the food court
    std::string why;
    bool fromMenu = true;
    if (!session.reachLevel(kLevel, why, fromMenu)) {
        ADD_FAILURE() << why;
        return {};
    }
    platform::SceneObject* way = engine.scenes().find("World/WayFinding");
    EXPECT_NE(way, nullptr);
    if (way) way->setActive(showTheWay);
    return session.play(kLevel, 7);
}

TEST(AutopilotBySight, ALevelWithNoBeaconAndNoArrowIsLostBySightAndWonFromTheMap) {
    autopilot::LevelResult shown = playLevel(true, true);
    EXPECT_EQ(shown.outcome, autopilot::Outcome::Complete) << "with the way shown: " << shown.why;

    autopilot::LevelResult fromMap = playLevel(false, false);
    EXPECT_EQ(fromMap.outcome, autopilot::Outcome::Complete) << fromMap.why;

    autopilot::LevelResult bySight = playLevel(true, false);
    EXPECT_NE(bySight.outcome, autopilot::Outcome::Complete) << "nothing on screen says where to go";
    EXPECT_NE(bySight.lookingAt.find("no beacon in sight, no arrow"), std::string::npos) << bySight.lookingAt;
    // The referee's figures still count the level's frames.
    EXPECT_GT(bySight.sight.playFrames, 0);
    EXPECT_LT(bySight.sight.targetShare(), 1.0) << "with no arrow the target is often out of sight";
}

}  // namespace
