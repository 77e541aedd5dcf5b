// Dispatching requests to their handlers and stepping the game's frames.
#include "app/automation/driver.h"

#include <cmath>

#include "app/automation/log_buffer.h"
#include "app/automation/object_paths.h"
#include "platform/base/log.h"
#include "platform/system/application.h"

namespace automation {

// Turns request lines into reply lines and runs the game's frames on behalf of the handlers.
// handleLine parses the text, and handle finds the handler by "cmd", lets it fill the reply and
// turns exceptions into error replies. Handlers that need time to pass call stepFrames, which runs
// the frames inside the request, before its reply is made. quit_ is set by the quit command or
// when the application asks to quit, and once set it stays set.
Driver::Driver(platform::Engine& engine, LogBuffer& log, DriverSettings settings)
    : engine_(engine), log_(log), settings_(std::move(settings)) {
    // Written as a negation so that NaN is replaced too; framesFor divides by this value, so it
    // must be positive and finite.
    if (!(settings_.frameTime > 0.0) || !std::isfinite(settings_.frameTime)) settings_.frameTime = 1.0 / 60.0;
    addTimeCommands(*this);
    addObjectCommands(*this);
    addInputCommands(*this);
    addReportCommands(*this);
}

// Adding a name a second time replaces the earlier handler.
void Driver::addCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

std::string Driver::errorLine(std::string_view error) {
    // With the replace handler, invalid UTF-8 in the text is substituted where dump would
    // otherwise throw; the indent of -1 keeps the reply on one line.
    return json{{"ok", false}, {"error", std::string(error)}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Driver::handleLine(std::string_view line) {
    json reply;
    try {
        // A line that fails to parse yields no request to take an "id" from, so its error reply
        // has none.
        reply = handle(parseRequestLine(line));
    } catch (const RequestError& e) {
        reply = {{"ok", false}, {"error", e.message()}};
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::handle(const json& request) {
    json reply = json::object();
    auto echoId = [&] {
        if (request.is_object() && request.contains("id")) reply["id"] = request["id"];
    };
    // Stands in for the name in logs and errors when the failure comes before "cmd" is read.
    std::string command = "?";
    try {
        if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
            throw RequestError("a request is a JSON object with a string field 'cmd'");
        Request r(request);
        command = r.command();
        auto it = commands_.find(command);
        if (it == commands_.end()) {
            std::vector<std::string> names;
            for (auto& [name, handler] : commands_) names.push_back(name);
            throw RequestError("unknown command '" + shown(command) + "' (commands: " + joinNames(names, 100) + ")");
        }
        it->second(r, reply);
        // A handler may have set "ok" to false itself, as setPref does when saving fails.
        if (!reply.contains("ok")) reply["ok"] = true;
        // An operation that ends the game (an exit button) ends the session after this reply.
        if (platform::application().quitRequested()) quit_ = true;
        if (quit_ && command != "quit") reply["quitting"] = true;
    } catch (const RequestError& e) {
        reply = {{"ok", false}, {"error", e.message()}};
    } catch (const std::exception& e) {
        // A game operation or a facility failed inside the request: the game goes on.
        platform::logError("automation: '" + command + "' failed: " + e.what());
        reply = {{"ok", false}, {"error", "internal error while handling '" + command + "': " + e.what()}};
    } catch (...) {
        platform::logError("automation: '" + command + "' failed with an unknown exception");
        reply = {{"ok", false}, {"error", "internal error while handling '" + command + "'"}};
    }
    // Done last because the catch blocks replace the whole reply and would lose an "id" set
    // earlier.
    echoId();
    return reply;
}

long long Driver::framesFor(double seconds) const {
    // Part frames round up: 0.02 s at 1/60 s is 1.2 frames, so 2 are stepped.
    if (seconds <= 0.0) return 0;
    // Enough whole frames to cover the time; the slack keeps 1.0 s at 1/60 s from becoming 61.
    return (long long)std::ceil(seconds / settings_.frameTime - 1e-6);
}

long long Driver::stepFrames(long long frames, const std::function<bool()>& stop) {
    platform::Application& app = platform::application();
    long long done = 0;
    // Quit is tested before each frame, so a game that has already asked to quit steps none.
    while (done < frames && !app.quitRequested()) {
        // An `until` met early ends on an undrawn frame: it shows the last one drawn before it.
        if (hooks_.frameSeen) hooks_.frameSeen(done + 1 == frames);
        engine_.frame(settings_.frameTime);
        // Runs before the stop test, so a condition sees what it changed.
        if (settings_.afterFrame) settings_.afterFrame();
        ++done;
        if (stop && stop()) break;
    }
    // A stop or a quit can end the loop after a frame announced as unseen; this puts the hook back
    // to seen.
    if (hooks_.frameSeen) hooks_.frameSeen(true);
    if (app.quitRequested()) quit_ = true;
    return done;
}

void Driver::addClock(json& reply) {
    platform::Clock& clock = engine_.clock();
    reply["frame"] = clock.frameCount();
    reply["time"] = clock.time();
    reply["realTime"] = clock.unscaledTime();
    if (quit_) reply["quitting"] = true;
}

}  // namespace automation
