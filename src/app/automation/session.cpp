// The automation session: waiting for requests, answering them, and nothing else.
#include "app/automation/automation.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/automation/channel.h"
#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/base/log.h"
#include "platform/system/application.h"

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

#ifdef __EMSCRIPTEN__
namespace {
Driver* pageDriver = nullptr;
std::string pageReply;
}  // namespace

// In the page the requests come from its script (Module.mallday.request(line)); between them the
// page keeps drawing the frame the game stands at, and time moves only through step, run, until.
int AutomationSession::run(platform::Engine& engine, const LaunchOptions& options, std::function<void()> afterFrame,
                           std::string startFailure) {
    static Driver driver(engine, *log_, {options.frameTime, std::move(afterFrame), std::move(startFailure)});
    registerGameAutomation(driver);
    wireFacilityHooks(driver);
    pageDriver = &driver;
    platform::logInfo("automation: ready (page)");
    emscripten_set_main_loop(
        [] {
            if (pageDriver->hooks().idle) pageDriver->hooks().idle();
        },
        0, 1);
    return 0;
}
}  // namespace automation

// One request line in, its reply line out; valid until the next request.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallday_request(const char* line) {
    using automation::pageDriver;
    if (!pageDriver) return "{\"ok\":false,\"error\":\"the driver is not running: start the page with --automation\"}";
    std::string_view text(line);
    automation::pageReply =
        text.size() > automation::kMaxRequestBytes
            ? automation::Driver::errorLine("request longer than " + std::to_string(automation::kMaxRequestBytes) +
                                            " bytes; ignored")
            : pageDriver->handleLine(text);
    return automation::pageReply.c_str();
}

namespace automation {
#else
int AutomationSession::run(platform::Engine& engine, const LaunchOptions& options, std::function<void()> afterFrame,
                           std::string startFailure) {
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
#endif

}  // namespace automation
