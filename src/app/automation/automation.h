// The automation driver of the mallday executable (`--automation`): JSON lines on standard input
// and output, or on a loopback port (`--automation-port N`). The protocol is in docs/automation.md.
//
// While the driver waits for a request the game does not advance: time moves only through step,
// run and until, each frame lasting the fixed frame time (--frame-time), in a window too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/launch_options.h"
#include "platform/engine/engine.h"

namespace automation {

class LogBuffer;

class AutomationSession {
public:
    // Made first thing in main: sets standard output aside for replies (everything else printed
    // goes to standard error) and starts keeping the log lines that `log` hands out.
    AutomationSession();
    ~AutomationSession();
    AutomationSession(const AutomationSession&) = delete;
    AutomationSession& operator=(const AutomationSession&) = delete;

    // Loads the first scene now; returns "" or why it did not load (the driver answers anyway).
    std::string loadFirstScene(platform::Engine& engine, const std::string& name);

    // Answers requests until `quit`, the game quitting or the end of standard input. Returns the
    // process's exit code: 0, or 1 when the port could not be served. In a browser page the
    // page's script sends the requests, and this never returns.
    int run(platform::Engine& engine, const LaunchOptions& options, std::function<void()> afterFrame,
            std::string startFailure);

private:
    int runInPage(platform::Engine& engine, const LaunchOptions& options, std::function<void()> afterFrame,
                  std::string startFailure);

    std::unique_ptr<LogBuffer> log_;
};

}  // namespace automation
