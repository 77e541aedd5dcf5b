// Opens accepted addresses with the desktop's opener, as one argument, without a shell.
#include "platform/system/url_opener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/base/log.h"

extern char** environ;

namespace platform {
namespace {

constexpr size_t kMaxUrlLength = 4096;
constexpr std::array<std::string_view, 4> kSchemes = {"https:", "http:", "mailto:", "market:"};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// What goes into the log: the scheme and a short, printable head of the address.
std::string shown(std::string_view url) {
    std::string text;
    for (char c : url.substr(0, 80)) text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (url.size() > 80) text += "...";
    return text;
}

}  // namespace

std::string UrlOpener::refusal(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength)
        return "the address is " + std::to_string(url.size()) + " characters long, more than " +
               std::to_string(kMaxUrlLength);
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the address holds a control character";
    if (std::none_of(kSchemes.begin(), kSchemes.end(),
                     [&](std::string_view scheme) { return startsWithIgnoringCase(url, scheme); }))
        return "only http, https, mailto and market addresses are opened";
    return {};
}

bool UrlOpener::acceptable(std::string_view url) { return refusal(url).empty(); }

UrlOpener::Result UrlOpener::open(std::string_view url) {
    if (std::string why = refusal(url); !why.empty()) {
        logError("not opening '" + shown(url) + "': " + why);
        return Result::Refused;
    }
    opened_.emplace_back(url);
    if (!launching_) {
        logInfo("opening " + shown(url) + " (recorded, not launched)");
        return Result::Recorded;
    }
    return launch(opened_.back()) ? Result::Opened : Result::Recorded;
}

#ifdef __EMSCRIPTEN__
// In the browser a link opens in a new tab; the address went through acceptable() above and goes
// to the page as a string, never as script.
bool UrlOpener::launch(const std::string& url) {
    const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
    // With "noopener" the browser returns null even when the tab opened, so null is not an error.
    logInfo("opening " + shown(url) + (opened ? " in a new tab" : ""));
    return true;
}

void UrlOpener::reapFinished() {}
#else
bool UrlOpener::launch(const std::string& url) {
    reapFinished();
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        logError("cannot start " + program_ + " to open " + shown(url) + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    logInfo("opening " + shown(url));
    return true;
}

void UrlOpener::reapFinished() {
    std::erase_if(running_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
#endif

UrlOpener& urlOpener() {
    static UrlOpener opener;
    return opener;
}

}  // namespace platform
