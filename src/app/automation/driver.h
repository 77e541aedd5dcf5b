// The automation driver: one request in, one reply out, the game advancing only when asked.
//
// Requests are JSON objects with a "cmd" (docs/automation.md lists them). Every reply has "ok";
// a failed one has "error" saying what was wrong; an "id" in the request comes back in the reply.
// A bad request never stops the game: every failure, whatever its cause, becomes an ok:false reply.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/automation/hooks.h"
#include "app/automation/request.h"
#include "app/automation/statics.h"
#include "platform/engine/engine.h"

namespace automation {

class LogBuffer;

struct DriverSettings {
    double frameTime = 1.0 / 60.0;     // every stepped frame lasts this long, headless or in a window
    std::function<void()> afterFrame;  // run after each stepped frame (--start)
    std::string startFailure;          // why the first scene did not load; "" when it did
};

class Driver {
public:
    // Fills `reply` (ok is added by the driver) or throws RequestError.
    using Handler = std::function<void(const Request& request, json& reply)>;

    // Limits on how much time one request may move. [Limit: 10,000,000 frames; 86,400 s]
    static constexpr long long kMaxFrames = 10'000'000;
    static constexpr double kMaxSeconds = 86'400.0;

    Driver(platform::Engine& engine, LogBuffer& log, DriverSettings settings);

    void addCommand(std::string name, Handler handler);
    bool hasCommand(std::string_view name) const { return commands_.contains(name); }

    // One line of text in, one reply line out (no newline). Never throws.
    std::string handleLine(std::string_view line);
    // A parsed request in, its reply out. Never throws.
    json handle(const json& request);
    // A reply for a line that could not be taken in (too long, say).
    static std::string errorLine(std::string_view error);

    // True once `quit` was answered (or the game asked to quit while stepping).
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // --- What the command handlers share ---
    platform::Engine& engine() { return engine_; }
    LogBuffer& log() { return log_; }
    Statics& statics() { return statics_; }
    AutomationHooks& hooks() { return hooks_; }
    const DriverSettings& settings() const { return settings_; }

    // Steps up to `frames` frames of the fixed frame time, stopping early when `stop` returns
    // true after a frame or the game asks to quit. Returns the frames stepped.
    long long stepFrames(long long frames, const std::function<bool()>& stop = {});
    // frame, time (scaled seconds since start) and realTime (unscaled) into `reply`.
    void addClock(json& reply);
    // Frames that cover `seconds` of the fixed frame time.
    long long framesFor(double seconds) const;

    // Input the driver keeps while no input facility is wired (and reports either way).
    std::set<std::string>& heldKeys() { return heldKeys_; }
    std::map<std::string, float>& axes() { return axes_; }
    bool pointerDown = false;
    std::string adOutcome = "completed";

private:
    platform::Engine& engine_;
    LogBuffer& log_;
    DriverSettings settings_;
    Statics statics_;
    AutomationHooks hooks_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::set<std::string> heldKeys_;
    std::map<std::string, float> axes_;
    bool quit_ = false;
};

// The built-in requests, grouped by what they touch.
void addTimeCommands(Driver& driver);    // step, run, until, timeScale, scene, quit, hello
void addObjectCommands(Driver& driver);  // find, findAll, get, set, call, getStatic, setStatic
void addInputCommands(Driver& driver);   // press, pointer, key, axis, screenshot
void addReportCommands(Driver& driver);  // prefs, setPref, log, sounds, urls, vibrations, adOutcome

// The game's own statics and reports (game_registrations.cpp).
void registerGameAutomation(Driver& driver);
// The hooks to the facilities the engine has (facility_hooks.cpp).
void wireFacilityHooks(Driver& driver);

}  // namespace automation
