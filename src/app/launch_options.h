// What the command line asks of a run of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/level_table.h"

// Ranges the numbers on the command line must lie in; others are refused.
inline constexpr double kMaxRunSeconds = 86'400.0;  // --seconds: one day
inline constexpr double kMinFrameTime = 0.0001;     // --frame-time
inline constexpr double kMaxFrameTime = 1.0;

struct LaunchOptions {
    bool help = false;  // --help: print the usage and exit 0
    bool headless = false;
    bool automation = false;
    bool startPlay = false;         // press the objective dialog's OK once the level is set up
    std::string scene = "Splash";   // first scene
    std::optional<int> level;       // selected level index
    std::optional<double> seconds;  // seconds to run, then exit (game time headless, real time in a window)
    double frameTime = 1.0 / 60.0;  // headless and automation: fixed frame time
    std::string dataDir;            // empty: the XDG data folder's mallday
    std::string configFile;
    std::string platform;  // empty: from the settings
    int automationPort = 0;
    // --screenshot-after S FILE: a PNG of the screen once S seconds have run, then quit.
    std::optional<double> screenshotAfter;
    std::string screenshotFile;
    // --autoplay [--levels A-B] [--runs N] [--seed S]: the autopilot plays levels A..B, N times.
    bool autoplay = false;
    int firstLevel = 0;
    int lastLevel = kLevelCount - 1;
    int runs = 1;
    std::uint32_t seed = 1;
    bool bySight = false;          // --by-sight: the pilot that knows only what the screen shows
    std::string autoplayReport;    // --autoplay-report FILE: the runs' JSON report, "" for none
};

// Parses argv; on a bad argument fills `error` and returns nothing.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);
std::string launchUsage();
