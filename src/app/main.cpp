// The mallday executable: parses the command line and runs the game headless or in a window.
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/automation.h"
#include "app/autopilot/autopilot.h"
#include "app/game_setup.h"
#include "app/launch_options.h"
#include "app/play_starter.h"
#include "app/run_loop.h"
#include "app/timed_screenshot.h"
#include "platform/base/log.h"
#include "platform/system/application.h"
#include "state/kel_session_manager.h"

// Turns the arguments into options, prepares the process and the engine, loads the first scene and
// then hands control to one driver: the autopilot, the automation session, the headless loop or
// the windowed loop. The autopilot branch comes first and returns before the after-frame callback
// exists, so the objective confirmation and the timed screenshot play no part in it. The other
// drivers get that callback and run it between frames. The exit code is 2 for refused arguments, 1
// for a failed preparation, first scene or screenshot, and otherwise 0 or what the autopilot or
// session returned.
int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<LaunchOptions> parsed = parseLaunchOptions(args, error);
    if (!parsed) {
        std::cerr << "mallday: " << error << "\n" << launchUsage() << "\n";
        return 2;
    }
    LaunchOptions options = *parsed;
    if (options.help) {
        std::cout << launchUsage() << "\n";
        return 0;
    }
    // A non-zero port is enough to ask for automation; the code below tests only the flag.
    if (options.automationPort) options.automation = true;
    // Before anything can print: in automation mode standard output carries replies only.
    std::unique_ptr<automation::AutomationSession> session;
    if (options.automation) session = std::make_unique<automation::AutomationSession>();
    if (!prepareProcess(options)) return 1;

    platform::Engine engine;
    setUpEngine(engine, options);
    // Set before the first scene loads, so code in that scene can already read it. Without a level
    // on the command line the static keeps its value.
    if (options.level) KelSessionManager::_selectedLvl = *options.level;  // checked against the levels when parsed
    std::string startFailure;
    if (session) {
        // A failed load does not end the process here: the text is kept and handed to the
        // session's run.
        startFailure = session->loadFirstScene(engine, options.scene);
    } else if (!engine.scenes().loadNow(options.scene)) {
        platform::logError("cannot start: scene '" + options.scene + "' did not load");
        return 1;
    }

    if (options.autoplay) {
        int code = autopilot::runAutoplay(engine, options, std::cout);
        engine.scenes().broadcastAppQuit();
        return code;
    }

    PlayStarter starter;
    std::optional<TimedScreenshot> screenshot;
    if (options.screenshotAfter) screenshot.emplace(*options.screenshotAfter, options.screenshotFile);
    bool firstFrameDone = false;
    AfterFrame afterFrame = [&] {
        // The start as the player meets it: from here to the first picture on the screen.
        if (!firstFrameDone) {
            firstFrameDone = true;
            // Counted from the first statement of main, so parsing, set-up and scene loading are
            // included.
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
            platform::logInfo("start: first frame " + std::string(options.headless ? "done" : "shown") + " " +
                              std::to_string(took.count()) + " ms after launch");
        }
        if (options.startPlay) starter.afterFrame();
        if (screenshot) screenshot->afterFrame();
    };
    int exitCode = 0;
    if (session) exitCode = session->run(engine, options, afterFrame, startFailure);
    else if (options.headless) runHeadless(engine, options, afterFrame);
    else runWindowed(engine, options.seconds, afterFrame);
    engine.scenes().broadcastAppQuit();
    platform::logInfo("quit after " + std::to_string(engine.clock().unscaledTime()) + " s");
    if (screenshot && !screenshot->written()) {
        // A missing picture turns exit code 0 into 1, while a session's own non-zero code, say 3,
        // is kept. A window closed after 5 s with the picture due at 10 s ends here.
        platform::logError("--screenshot-after: no screenshot was written");
        return exitCode ? exitCode : 1;
    }
    return exitCode;
}
