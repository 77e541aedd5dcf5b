// Menus, dialogs and the frame loop of the autopilot.
#include "app/autopilot/autoplay_session.h"

#include <cstdio>
#include <thread>

#include "platform/base/log.h"
#include "platform/system/application.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_session_manager.h"

namespace autopilot {
namespace {

using Clock = std::chrono::steady_clock;

const char* kPlayButton = "MenusUI/MainMenuScreen/Play";
// The button's number is appended to this path, and it is one above the level's index: level 0 is
// ".../Level1".
const char* kLevelButtons = "MenusUI/LevelSelection/LevelButtons/Level";

// A level's play may not outlast its countdown by much: past this, whatever holds it is stuck.
constexpr double kLevelGameSecondsCap = 560.0;
constexpr double kScreenWait = 30.0;  // seconds of frames a screen may take to come up

}  // namespace

const char* outcomeName(Outcome outcome) {
    // There is no default case, so a compiler can warn when a new Outcome is left out; Playing
    // falls through to the return at the end.
    switch (outcome) {
        case Outcome::Complete: return "complete";
        case Outcome::Failed: return "failed";
        case Outcome::Stuck: return "stuck";
        case Outcome::Playing: break;
    }
    return "playing";
}

std::string resultLine(const LevelResult& r, bool withRun) {
    char text[160];
    // Only the short fixed part goes through the buffer. The sight figures and the reason are
    // appended to a std::string, so their length is not cut. With withRun the text begins like
    // "run 2 level 3: failed".
    std::snprintf(text, sizeof text, "%slevel %d: %s, %.1f game s, %.2f real s",
                  withRun ? ("run " + std::to_string(r.run) + " ").c_str() : "", r.level, outcomeName(r.outcome),
                  r.gameSeconds, r.realSeconds);
    std::string line = text + (", " + r.sight.text());
    if (!r.fromMenu) line += " (its button was locked: started without the menu)";
    if (r.outcome != Outcome::Complete) line += ": " + (r.why.empty() ? std::string("no reason recorded") : r.why);
    return line;
}

AutoplaySession::AutoplaySession(platform::Engine& engine, const LaunchOptions& options)
    : engine_(engine), options_(options), hands_(engine) {}

bool AutoplaySession::quit() const { return platform::application().quitRequested(); }

// One frame of the fixed frame time; in a window paced to real time so a person can watch.
void AutoplaySession::frame() {
    Clock::time_point start = Clock::now();
    // The pilot acts before the engine's frame so its input can count in that frame; the meter and
    // the hands follow once the frame is done. Both pointers are null outside play(), so menu
    // frames are neither piloted nor measured.
    if (pilot_) pilot_->beforeFrame();
    engine_.frame(options_.frameTime);
    if (meter_) meter_->afterFrame();
    hands_.afterFrame();
    ++frames_;
    Clock::time_point done = Clock::now();
    busy_ += std::chrono::duration<double>(done - start).count();
    // The sleep comes after busy_ is updated, so waiting is not counted as work. A frame that
    // overran its time does not sleep at all.
    if (!options_.headless) std::this_thread::sleep_until(start + std::chrono::duration<double>(options_.frameTime));
}

// Runs frames until done() holds. The condition is tested before the first frame and again after
// the last one, ahead of the time limit, so it may succeed without running a frame. done() may
// itself press buttons. The limit is counted on the engine's unscaled clock; a closed window ends
// the wait with false.
bool AutoplaySession::frameUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine_.clock().unscaledTime() + seconds;
    while (!quit()) {
        if (done()) return true;
        if (engine_.clock().unscaledTime() >= until) return false;
        frame();
    }
    return false;
}

std::string AutoplaySession::sceneName() const {
    platform::Scene* scene = engine_.scenes().active();
    // Empty while a load is pending, so comparisons with a scene name fail until the new scene is
    // in place.
    return scene && !engine_.scenes().loadPending() ? scene->name() : std::string();
}

bool AutoplaySession::objectiveShownFor(int level) const {
    // The selected level is compared as well, so an objective dialog belonging to another level
    // does not pass for this one.
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    return sceneName() == "Gameplay" && KelSessionManager::_selectedLvl == level && hud &&
           platform::isPresentAndActive(hud->_objectiveScreen.get());
}

bool AutoplaySession::pressWhenShown(const std::string& path, double seconds) {
    return frameUntil([&] { return hands_.shown(path) && hands_.press(path); }, seconds);
}

// From wherever play stands to the main menu: the end dialogs' Main Menu, or Pause first.
bool AutoplaySession::toMainMenu(std::string& why) {
    if (sceneName() == "Menus" && hands_.shown(kPlayButton)) return true;
    // The result is not needed: if neither scene comes up, the wait for the main menu further down
    // reports the failure.
    frameUntil([&] { return sceneName() == "Menus" || sceneName() == "Gameplay"; }, kScreenWait);
    if (sceneName() == "Gameplay") {
        KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
        bool left = false;
        // Leaving from open play takes two passes: the first presses PauseButton and runs a frame,
        // the second finds the pause screen and presses its MainMenu. The third pass is to spare.
        // Without a hud the loop is skipped and left stays false.
        for (int attempt = 0; hud && attempt < 3 && !left; ++attempt) {
            // Not part of the else chain below: the rating prompt can lie over the complete
            // dialog, whose button is then tried in the same pass.
            if (platform::isPresentAndActive(hud->_rateUsScreen.get()))
                hands_.press(hud->_rateUsScreen->path() + "/Panel/NotNow");
            if (platform::isPresentAndActive(hud->_levelCompltScreen.get()))
                left = hands_.press(hud->_levelCompltScreen->path() + "/Panel/MainMenu");
            else if (platform::isPresentAndActive(hud->_levelFailScreen.get()))
                left = hands_.press(hud->_levelFailScreen->path() + "/Panel/MainMenu");
            else if (platform::isPresentAndActive(hud->_pauseScreen.get()))
                left = hands_.press(hud->_pauseScreen->path() + "/Panel/MainMenu");
            else if (platform::isPresentAndActive(hud->_mainUI.get()))
                hands_.press(hud->_mainUI->path() + "/PauseButton");
            if (!left) frame();
        }
        if (!left) {
            why = "no way back to the main menu from the screen shown";
            return false;
        }
    }
    if (!frameUntil([&] { return sceneName() == "Menus" && hands_.shown(kPlayButton); }, kScreenWait)) {
        why = "the main menu did not come up";
        return false;
    }
    return true;
}

bool AutoplaySession::reachLevel(int level, std::string& why, bool& fromMenu) {
    fromMenu = true;
    hands_.releaseAll();
    KelGamePlayUIManager* hud = KelGamePlayUIManager::instance.get();
    // Straight on from the level before: Next on its complete dialog (over a rating prompt's Not Now).
    if (sceneName() == "Gameplay" && hud && platform::isPresentAndActive(hud->_levelCompltScreen.get()) &&
        KelSessionManager::_selectedLvl == level) {
        std::string next = hud->_levelCompltScreen->path() + "/Panel/Next";
        // The hud is fetched anew on each try, since the prompt may appear some frames after the
        // dialog. If Next cannot be pressed within two seconds, or the objective does not follow,
        // the route through the main menu is taken.
        bool pressed = frameUntil(
            [&] {
                if (KelGamePlayUIManager* h = KelGamePlayUIManager::instance.get();
                    h && platform::isPresentAndActive(h->_rateUsScreen.get()))
                    hands_.press(h->_rateUsScreen->path() + "/Panel/NotNow");
                return hands_.press(next);
            },
            2.0);
        if (pressed && frameUntil([&] { return objectiveShownFor(level); }, kScreenWait)) return true;
    }
    if (!toMainMenu(why)) return false;
    if (!hands_.press(kPlayButton, &why)) return false;
    const std::string button = kLevelButtons + std::to_string(level + 1);
    if (!frameUntil([&] { return hands_.shown(button); }, kScreenWait)) {
        why = "level selection did not show " + button;
        return false;
    }
    frame();
    std::string locked;
    if (!hands_.press(button, &locked)) {
        // Only completed levels open the next one: a level after one the autopilot could not win
        // is started as --level starts it, so the rest of the range is still played.
        fromMenu = false;
        platform::logInfo("autoplay: " + button + " not pressed (" + locked + "); loading level " +
                          std::to_string(level) + " directly");
        // Set before the load, and needed by the wait below: objectiveShownFor() compares
        // _selectedLvl with the level.
        KelSessionManager::_selectedLvl = level;
        engine_.scenes().load("Gameplay");
    }
    if (!frameUntil([&] { return objectiveShownFor(level); }, kScreenWait)) {
        why = "the objective dialog of level " + std::to_string(level) + " did not come up";
        return false;
    }
    return true;
}

LevelResult AutoplaySession::play(int level, std::uint32_t seed) {
    LevelResult result;
    result.level = level;
    LevelPilot pilot(engine_, hands_, seed, options_.bySight);
    SightMeter meter(engine_);
    // frame() reaches the pilot and the meter through these pointers. Both objects are locals, so
    // the pointers must be cleared before returning, or the next menu frame would use destroyed
    // objects.
    pilot_ = &pilot;
    meter_ = &meter;
    Clock::time_point start = Clock::now();
    // Game time stands still while a dialog holds play: the unscaled clock bounds that too.
    const double cap = engine_.clock().time() + kLevelGameSecondsCap;
    // Twice the game-time cap: 2 x 560 = 1120 unscaled seconds.
    const double unscaledCap = engine_.clock().unscaledTime() + 2.0 * kLevelGameSecondsCap;
    while (!quit() && pilot.outcome() == Outcome::Playing && engine_.clock().time() < cap &&
           engine_.clock().unscaledTime() < unscaledCap)
        frame();
    pilot_ = nullptr;
    meter_ = nullptr;
    // Lets go of whatever the pilot still held, so it does not carry over into the dialogs.
    hands_.releaseAll();
    result.sight = meter.figures();
    result.lookingAt = pilot.lookingAt();
    result.realSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.gameSeconds = pilot.gameSeconds();
    result.outcome = pilot.outcome();
    result.why = pilot.why();
    // Still Playing means the loop ended by a closed window or a time cap, so callers never
    // receive Playing as a result.
    if (result.outcome == Outcome::Playing) {
        result.outcome = Outcome::Stuck;
        result.why = quit() ? "the window was closed" : "the level did not end within its countdown";
    }
    // A picture of where it went wrong, for whoever looks into the level.
    if (result.outcome != Outcome::Complete && !quit()) {
        // The seed keeps pictures of the same level from different runs apart: with options.seed
        // 0, level 3 gets seed 100 in run 1 and 197 in run 2.
        std::string file = "autoplay/level-" + std::to_string(level) + "-seed-" + std::to_string(seed) + ".png";
        nlohmann::json shot = hands_.request({{"cmd", "screenshot"}, {"file", file}});
        // A reply without "ok" counts as a failure; screenshot then stays empty, and the report
        // shows null.
        if (shot.value("ok", false)) {
            result.screenshot = shot.value("file", file);
            result.why += "; screenshot " + result.screenshot;
        }
    }
    return result;
}

}  // namespace autopilot
