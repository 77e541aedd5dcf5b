// The autopilot's report file (--autoplay-report FILE): a JSON object with a record per level
// played, rewritten as each level ends so a run cut short still leaves what it found.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/autopilot/autoplay_session.h"

namespace autopilot {

// One level's record: run, level, outcome, game and real seconds, the sight figures, and for a
// level not completed why, its screenshot and what the pilot was looking at.
nlohmann::json levelRecord(const LevelResult& result);

// Writes `report` to `file` through a temporary file beside it; false with `error` when it cannot.
bool writeReport(const std::string& file, const nlohmann::json& report, std::string& error);

}  // namespace autopilot
