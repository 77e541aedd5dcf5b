// The autopilot's way round the screens: splash, main menu, level selection, the objective
// dialog, and from one level's end dialog to the next level.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/autopilot/level_pilot.h"
#include "app/autopilot/player_hands.h"
#include "app/autopilot/sight_figures.h"
#include "app/launch_options.h"

namespace autopilot {

struct LevelResult {
    int run = 1;
    int level = 0;
    Outcome outcome = Outcome::Failed;
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    std::string why;
    bool fromMenu = true;  // reached through level selection (false: its button was locked)
    SightFigures sight;
    std::string screenshot;  // the picture left of a level not completed, "" when none
    std::string lookingAt;   // what the pilot was looking at when the level ended
};

std::string resultLine(const LevelResult& result, bool withRun);
const char* outcomeName(Outcome outcome);

class AutoplaySession {
public:
    AutoplaySession(platform::Engine& engine, const LaunchOptions& options);

    // Brings up `level`'s objective dialog the way a player would: Next on the complete dialog
    // when it leads there, else the main menu and the level's button. False when the game did
    // not get there (`why` says where it stopped).
    bool reachLevel(int level, std::string& why, bool& fromMenu);
    // Plays the level whose objective dialog is up.
    LevelResult play(int level, std::uint32_t seed);

    bool quit() const;  // the window was closed
    long long frames() const { return frames_; }
    double busySeconds() const { return busy_; }

private:
    void frame();
    bool frameUntil(const std::function<bool()>& done, double realSeconds);
    bool toMainMenu(std::string& why);
    bool pressWhenShown(const std::string& path, double realSeconds);
    std::string sceneName() const;
    bool objectiveShownFor(int level) const;

    platform::Engine& engine_;
    const LaunchOptions& options_;
    PlayerHands hands_;
    LevelPilot* pilot_ = nullptr;
    SightMeter* meter_ = nullptr;
    long long frames_ = 0;
    double busy_ = 0.0;  // real seconds spent in frames, not waiting for the display
};

}  // namespace autopilot
