// The URL opener: which addresses it takes, and that an address reaches the opener as one
// argument, so nothing in it can run a command.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/base/log.h"
#include "platform/system/url_opener.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sends addresses through UrlOpener::open and checks its result, the list of opened addresses and
// the log. With launching left alone, an accepted address is Recorded and no program runs; with
// launching on, the configured program is started and the result is Opened. A small shell script
// takes that program's place and writes down what it was given. If the program cannot be started,
// the result falls back to Recorded.
TEST(UrlOpener, TakesOnlyTheSchemesTheGameUses) {
    struct Case {
        std::string url;
        bool accepted;
        const char* reason = "";  // the words the log gives for a refusal
    };
    const char* scheme = "only http, https, mailto and market addresses";
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.pex.mallday", true},
        {"http://example.com/", true},
        {"market://details?id=com.pex.mallday", true},
        {"mailto:team@example.com?subject=Mall Day&body=hi", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false, scheme},
        {"javascript:alert(1)", false, scheme},
        {"--help", false, scheme},
        {"/usr/bin/xterm", false, scheme},
        {"", false, "empty"},
        {"https://example.com/\nrm -rf ~", false, "control character"},
        {std::string("https://example.com/\0evil", 25), false, "control character"},
        {"https://example.com/" + std::string(5000, 'a'), false, "5020 characters long, more than 4096"},
    };
    UrlOpener opener;
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_EQ(UrlOpener::acceptable(c.url), c.accepted);
        // The count before the call proves that the refusal added a line, so back() is not a
        // message from an earlier case.
        const std::size_t before = log.lines().size();
        EXPECT_EQ(opener.open(c.url), c.accepted ? UrlOpener::Result::Recorded : UrlOpener::Result::Refused);
        if (!c.accepted) {
            ASSERT_GT(log.lines().size(), before);
            EXPECT_NE(log.lines().back().text.find(c.reason), std::string::npos) << log.lines().back().text;
            // A refusal for another reason must not also blame the scheme.
            if (std::string(c.reason) != scheme) EXPECT_EQ(log.lines().back().text.find(scheme), std::string::npos);
        }
    }
    EXPECT_EQ(opener.opened().size(), 5u) << "refused addresses are not recorded";
    int refusals = 0;
    for (const LogCapture::Line& line : log.lines())
        refusals += line.level == LogLevel::Error && line.text.find("not opening") != std::string::npos;
    EXPECT_EQ(refusals, 8) << "one clear line for each refused address";
}

TEST(UrlOpener, AnAddressWithShellCharactersReachesTheOpenerAsOneArgument) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("mallday-opener-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path seen = folder / "seen.txt";
    const fs::path stand_in = folder / "opener.sh";
    {
        std::ofstream script(stand_in);
        // The script writes the argument count and the first argument to a temporary name, then
        // renames it, so seen.txt never appears half written.
        script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << seen.string() << ".tmp'\nmv '" << seen.string()
               << ".tmp' '" << seen.string() << "'\n";
    }
    // The script must be executable before it can be launched.
    fs::permissions(stand_in, fs::perms::owner_all);

    UrlOpener opener;
    opener.setOpenerProgram(stand_in.string());
    opener.setLaunching(true);
    const std::string url = "https://example.com/?q=$(touch pwned);echo `id` | cat & 'x' \"y\" *";
    ASSERT_EQ(opener.open(url), UrlOpener::Result::Opened);

    // open returns without waiting for the script to finish, so this polls for its output, up to
    // 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(seen);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    // Had a shell interpreted the address, $(touch pwned) would have created this file in the
    // working directory.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{url});
    fs::remove_all(folder);
}

TEST(UrlOpener, AMissingOpenerIsLoggedAndTheAddressStillRecorded) {
    UrlOpener opener;
    opener.setOpenerProgram("mallday-no-such-opener");
    opener.setLaunching(true);
    LogCapture log;
    EXPECT_EQ(opener.open("https://example.com/"), UrlOpener::Result::Recorded);
    // The failed launch gives one error line, yet the address stays in the list.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(opener.opened().size(), 1u);
}

}  // namespace
}  // namespace platform
