// Fuzzes the automation driver: request lines, one per input line, against a small scene built
// fresh for every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/system/application.h"

namespace {

// Objects with ids, tags, children, an inactive one and a survivor, and a data component.
constexpr std::string_view kScene = R"({"objects": [
  {"id": "car", "name": "Car", "tag": "Vehicle", "position": [1, 0, 2],
   "children": [{"name": "Wheel"}, {"name": "Seat", "active": false}]},
  {"id": "level", "name": "Level", "components": [{"type": "RovLevelParameters"}]},
  {"name": "Hidden", "active": false}
]})";

constexpr int kMaxLines = 16;

// Requests may ask for a day of frames; the fuzzer gets no further for running them all, so
// large amounts of time are cut down before the line is handled.
std::string withShortWaits(std::string_view line) {
    automation::json body = automation::json::parse(line, nullptr, false);
    if (!body.is_object()) return std::string(line);
    bool changed = false;
    for (const char* field : {"frames", "seconds", "timeout"}) {
        auto it = body.find(field);
        if (it != body.end() && it->is_number() && !(it->get<double>() <= 50.0)) {
            *it = 50;
            changed = true;
        }
    }
    return changed ? body.dump() : std::string(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        platform::setLogToStandardError(false);
        registerGameComponents();
        return true;
    }();
    (void)ready;
    platform::Engine engine;
    engine.scenes().setBuilder([](std::string_view, platform::Scene& scene) {
        return platform::buildSceneFromText(kScene, "fixture", scene, {});
    });
    if (!engine.scenes().loadNow("Fuzz")) __builtin_trap();  // the fixture itself must load
    automation::LogBuffer log;
    automation::Driver driver(engine, log, {.frameTime = 0.02, .afterFrame = {}, .startFailure = ""});
    automation::registerGameAutomation(driver);

    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int lines = 0; lines < kMaxLines && !text.empty() && !driver.quitRequested(); ++lines) {
        std::size_t newline = text.find('\n');
        std::string reply = driver.handleLine(withShortWaits(text.substr(0, newline)));
        // Every reply is one line of JSON, whatever came in.
        if (reply.find('\n') != std::string::npos) __builtin_trap();
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    platform::application().clearQuit();
    platform::settings().close();  // setPref keys would pile up from input to input
    return 0;
}
