// The shipped "Gameplay" scene file: a level chosen by index runs its countdown and ends.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/rov_player_trigger_handler.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

// Plays the real "Gameplay" scene without a display, so the scene data is checked together with
// the manager and the HUD. startLevel() stores the level index, loads the scene, runs one frame
// and presses OK on the objective dialog; a test then steps time or raises the destination event
// and reads the outcome from the manager, the log, the settings store and the HUD screens.
class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override { setUpHeadlessGame(engine, temp); }
    void TearDown() override { platform::settings().close(); }

    KelGamePlayManager& startLevel(int index) {
        // The index is set before the load, so it is in place when the manager runs its first
        // frame.
        KelSessionManager::_selectedLvl = index;
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a reference.
        EXPECT_TRUE(engine.scenes().loadNow("Gameplay"));
        engine.frame(kFrame);
        auto managers = engine.scenes().findComponents<KelGamePlayManager>();
        EXPECT_EQ(managers.size(), 1u);
        KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
        return *managers.front();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    TempFolder temp;
    platform::Engine engine;
};

TEST_F(GameplaySceneTest, EveryLevelObjectCarriesItsRecordInOrder) {
    // Loads the scene without startLevel(), so no level has been started when activeSelf() is
    // read.
    ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
    auto managers = engine.scenes().findComponents<KelGamePlayManager>();
    ASSERT_EQ(managers.size(), 1u);
    const auto& levels = managers.front()->_levelsParms;
    ASSERT_EQ(int(levels.size()), KelConstants::TOTAL_LEVELS);
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) {
        ASSERT_TRUE(levels[std::size_t(i)]) << i;
        EXPECT_EQ(levels[std::size_t(i)]->name(), "Level" + std::to_string(i));
        EXPECT_FALSE(levels[std::size_t(i)]->activeSelf()) << "level objects start inactive";
        RovLevelParameters* record = levels[std::size_t(i)]->getComponent<RovLevelParameters>();
        ASSERT_TRUE(record) << i;
        if (record->_haveCutScene) {
            EXPECT_TRUE(record->_cutScene) << i;
        }
    }
}

TEST_F(GameplaySceneTest, LevelFourFailsAfterFiveHundredSeconds) {
    KelGamePlayManager& manager = startLevel(4);
    platform::LogCapture log;
    // 499 ticks have passed by 499.5 s, which leaves 500 - 499 = 1. Stopping halfway between two
    // ticks keeps the check clear of rounding in the frame times; the next second then crosses the
    // 500th tick.
    engine.runFor(499.5, kFrame);
    EXPECT_FALSE(log.contains("level index 4 failed"));
    EXPECT_EQ(manager._timerCurrentValue, 1);
    engine.runFor(1.0, kFrame);
    EXPECT_TRUE(log.contains("level index 4 failed"));
    EXPECT_EQ(manager._timerCurrentValue, 0);
    EXPECT_TRUE(engine.scenes().find("HUD/LevelFailScreen")->activeSelf());
}

TEST_F(GameplaySceneTest, ReachingTheDestinationUnlocksTheNextLevel) {
    // The highest unlocked level equals the one played, so finishing index 3 has to raise it to 4.
    platform::settings().setInt(KelConstants::kKEYMaxUnlockedLvl, 3);
    startLevel(3);
    engine.runFor(20.0, kFrame);
    RovPlayerTriggerHandler::onPlayerRached.raise();
    // The complete dialog follows the event after a delay of about a second, which 1.5 s covers.
    engine.runFor(1.5, kFrame);
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYMaxUnlockedLvl, 0), 4);
    EXPECT_EQ(KelSessionManager::_selectedLvl, 4);
    EXPECT_TRUE(engine.scenes().find("HUD/LevelCompleteScreen")->activeSelf());
}

}  // namespace
