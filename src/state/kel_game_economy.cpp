// The objective texts and time limits of the levels, from the level generator's table (state/level_table.h).
#include "state/kel_game_economy.h"

#include "platform/base/log.h"

namespace {
// The generated table's texts as the strings the dialogs show.
std::array<std::string, KelConstants::TOTAL_LEVELS> objectiveStrings() {
    std::array<std::string, KelConstants::TOTAL_LEVELS> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kLevelObjectives[i];
    return texts;
}
}  // namespace

const std::array<std::string, KelConstants::TOTAL_LEVELS> KelGameEconomy::ObjectiveTextsArr = objectiveStrings();
const std::array<int, KelConstants::TOTAL_LEVELS> KelGameEconomy::LevelsTimeArr = kLevelSeconds;

namespace {
bool hasRow(int levelIndex) {
    if (levelIndex >= 0 && levelIndex < KelConstants::TOTAL_LEVELS) return true;
    platform::logError("level index " + std::to_string(levelIndex) + " has no row in the level tables; using level 0");
    return false;
}
}  // namespace

const std::string& KelGameEconomy::objectiveText(int levelIndex) {
    return ObjectiveTextsArr[std::size_t(hasRow(levelIndex) ? levelIndex : 0)];
}

int KelGameEconomy::timeLimit(int levelIndex) {
    return LevelsTimeArr[std::size_t(hasRow(levelIndex) ? levelIndex : 0)];
}
