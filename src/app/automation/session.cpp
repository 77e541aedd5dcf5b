// The automation session: waiting for requests, answering them, and nothing else.
#include "app/automation/automation.h"

#include "app/automation/channel.h"
#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/base/log.h"
#include "platform/engine/frame_loop.h"
#include "platform/system/application.h"
#include "platform/system/browser_page.h"

namespace automation {

AutomationSession::AutomationSession() {
    claimStandardOutput();
    log_ = std::make_unique<LogBuffer>();
}

AutomationSession::~AutomationSession() = default;

std::string AutomationSession::loadFirstScene(platform::Engine& engine, const std::string& name) {
    long long before = log_->lastNumber();
    if (engine.scenes().loadNow(name)) return "";
    // The loader's own error lines say why; the first one is the cause.
    std::string failure = "scene '" + name + "' did not load";
    for (const json& line : log_->linesSince(before))
        if (line["level"] == "error") {
            failure += ": " + line["text"].get<std::string>();
            break;
        }
    platform::logError("automation: " + failure + "; answering requests with no scene");
    return failure;
}

// In a browser page the requests come from its script, through the page's request entry point;
// the page's frame loop only keeps the game alive between them (time moves only through step,
// run and until) and never returns.
int AutomationSession::runInPage(platform::Engine& engine, const LaunchOptions& options,
                                 std::function<void()> afterFrame, std::string startFailure) {
    // Kept by the handler: the page calls it long after this function is left behind.
    auto driver = std::make_shared<Driver>(
        engine, *log_, DriverSettings{options.frameTime, std::move(afterFrame), std::move(startFailure)});
    registerGameAutomation(*driver);
    wireFacilityHooks(*driver);
    platform::setPageRequestHandler([driver](std::string_view line) {
        if (line.size() > kMaxRequestBytes)
            return Driver::errorLine("request longer than " + std::to_string(kMaxRequestBytes) + " bytes; ignored");
        return driver->handleLine(line);
    });
    platform::logInfo("automation: ready (page)");
    // The game quitting (its exit dialog) ends the page's session as in play: the loop stops and
    // the page shows its closing screen.
    platform::runFrameLoop([driver](double) {
        if (platform::application().quitRequested()) return false;
        if (driver->hooks().idle) driver->hooks().idle();
        return true;
    });
    return 0;
}

int AutomationSession::run(platform::Engine& engine, const LaunchOptions& options, std::function<void()> afterFrame,
                           std::string startFailure) {
    if (platform::runsInBrowserPage())
        return runInPage(engine, options, std::move(afterFrame), std::move(startFailure));
    std::unique_ptr<RequestChannel> channel =
        options.automationPort ? openTcpChannel(options.automationPort,
                                                (platform::application().dataFolder() / "automation-token").string())
                               : openStdioChannel();
    if (!channel) return 1;

    Driver driver(engine, *log_, {options.frameTime, std::move(afterFrame), std::move(startFailure)});
    registerGameAutomation(driver);
    wireFacilityHooks(driver);
    platform::logInfo(std::string("automation: ready") + (options.headless ? " (headless)" : " (window)"));

    // In a window the idle hook keeps it answering the desktop while the game stands still.
    const int waitMs = options.headless ? 1000 : 16;
    while (!driver.quitRequested()) {
        std::string line;
        switch (channel->wait(waitMs, line)) {
            case RequestChannel::Event::Request: channel->reply(driver.handleLine(line)); break;
            case RequestChannel::Event::TooLong:
                channel->reply(
                    Driver::errorLine("request longer than " + std::to_string(kMaxRequestBytes) + " bytes; ignored"));
                break;
            case RequestChannel::Event::Timeout:
                if (driver.hooks().idle) driver.hooks().idle();
                break;
            case RequestChannel::Event::Closed:
                platform::logInfo("automation: standard input closed; quitting");
                return 0;
        }
    }
    platform::logInfo("automation: quit");
    return 0;
}

}  // namespace automation
