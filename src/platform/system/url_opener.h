// Opening web pages, store pages and mail links with the desktop's opener.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hands an address to the desktop's opener (`xdg-open` unless told otherwise). Only http, https,
// mailto and the store app scheme (market) are taken, with no control characters and at most
// 4096 bytes; the address reaches the opener as one argument of a process started without a
// shell, so nothing in it can run a command. Every accepted address is recorded, launched or not.
class UrlOpener {
public:
    enum class Result { Opened, Recorded, Refused };

    Result open(std::string_view url);

    // Off (the default) keeps addresses in the record only: tests, headless runs, the driver.
    void setLaunching(bool launch) { launching_ = launch; }
    bool launching() const { return launching_; }
    // The program that opens addresses, found on the PATH; stand-ins take the same one argument.
    void setOpenerProgram(std::string program) { program_ = std::move(program); }

    // Every accepted address in the order it was opened.
    const std::vector<std::string>& opened() const { return opened_; }
    void clearRecord() { opened_.clear(); }

    // The rule `open` applies, for callers that want to check before offering a link.
    static bool acceptable(std::string_view url);
    // Why `open` would refuse the address, in words for the log; empty when it would open it.
    static std::string refusal(std::string_view url);

private:
    bool launch(const std::string& url);
    void reapFinished();

    bool launching_ = false;
    std::string program_ = "xdg-open";
    std::vector<std::string> opened_;
    std::vector<int> running_;  // opener processes not yet reaped
};

// The process's URL opener.
UrlOpener& urlOpener();

}  // namespace platform
