// The level tables and the shared names.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "state/kel_constants.h"
#include "state/kel_game_economy.h"
#include "support/temp_folder.h"

namespace {

// Checks the per-level tables, the lookups that guard them and the stored sound and music
// switches. The table tests read constant data and need no setup, while the constants test opens a
// settings file of its own and closes it again.
TEST(LevelTablesTest, EveryLevelHasFiveHundredSecondsAndItsOwnObjective) {
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) {
        EXPECT_EQ(KelGameEconomy::LevelsTimeArr[std::size_t(i)], 500) << i;
        EXPECT_FALSE(KelGameEconomy::ObjectiveTextsArr[std::size_t(i)].empty()) << i;
    }
    for (int i : {4, 9, 19, 24}) EXPECT_EQ(KelGameEconomy::objectiveText(i), "Now drive back to your home.");
    EXPECT_EQ(KelGameEconomy::objectiveText(26), "Go To The Taxi Where Your Colleague Want To Go In Shopping Mall.");
}

TEST(LevelTablesTest, AnIndexWithoutARowFallsBackToLevelZeroWithAnErrorLine) {
    platform::LogCapture log;
    // TOTAL_LEVELS is one past the last row and -1 below is one before the first, so both ends of
    // the range are covered, with one error line for each.
    EXPECT_EQ(KelGameEconomy::objectiveText(KelConstants::TOTAL_LEVELS), KelGameEconomy::ObjectiveTextsArr[0]);
    EXPECT_EQ(KelGameEconomy::timeLimit(-1), 500);
    EXPECT_EQ(log.errorCount(), 2);
}

TEST(ConstantsTest, SwitchesAndStarKeys) {
    TempFolder temp;
    // The folder is new, so nothing is stored yet and the next two checks see the defaults.
    platform::settings().open(temp.file("settings.db"));
    EXPECT_TRUE(KelConstants::IsSoundOn()) << "first launch: sound and music on";
    EXPECT_TRUE(KelConstants::IsMusicOn());
    platform::settings().setInt(KelConstants::kKEYISSOUNDMUTE, 2);
    EXPECT_FALSE(KelConstants::IsSoundOn()) << "any value but 0 is muted";
    EXPECT_TRUE(KelConstants::IsMusicOn());
    // Close before temp goes out of scope and deletes the file. The checks above are EXPECTs, so a
    // failed one still reaches this line.
    platform::settings().close();
    EXPECT_EQ(starKey(3), "3_Star_");
    EXPECT_EQ(starKey(10), "10_Star_");
    EXPECT_EQ(KelConstants::SceneNames::GAMEPLAY, "Gameplay");
}

}  // namespace
