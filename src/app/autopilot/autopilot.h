// The autopilot (`mallday --autoplay`): plays levels from the splash screen on, through the menus
// and every level's dialogs, with the player's inputs only, and reports one line per level.
// Headless it is the game's broadest test; in a window it is the demo.
#pragma once

#include <iosfwd>

#include "app/launch_options.h"
#include "platform/engine/engine.h"

namespace autopilot {

// Plays options.firstLevel..lastLevel options.runs times, writing the lines to `out`. Returns
// the exit code: 0 when every level asked for was completed, 1 otherwise.
int runAutoplay(platform::Engine& engine, const LaunchOptions& options, std::ostream& out);

}  // namespace autopilot
