// The per-level tables: objective texts and time limits, indexed by the level index.
#pragma once

#include <array>
#include <string>

#include "state/kel_constants.h"

class KelGameEconomy {
public:
    static const std::array<std::string, KelConstants::TOTAL_LEVELS> ObjectiveTextsArr;
    static const std::array<int, KelConstants::TOTAL_LEVELS> LevelsTimeArr;  // whole scaled seconds

    // The rows for `levelIndex`, or a safe value (logged) when the index has no row.
    static const std::string& objectiveText(int levelIndex);
    static int timeLimit(int levelIndex);
};
