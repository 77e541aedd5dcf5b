// The test program: each test's log lines are held back and printed only when the test fails,
// so a passing run shows just the results. MALLDAY_TEST_LOG=1 prints every line as it comes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace {

class HeldLog final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        lines_.clear();
        platform::setLogToStandardError(false);
        listener_ = platform::addLogListener([this](platform::LogLevel level, std::string_view text) {
            lines_.push_back((level == platform::LogLevel::Error ? "[error] " : "[info] ") + std::string(text));
        });
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        platform::removeLogListener(listener_);
        platform::setLogToStandardError(true);
        if (!info.result()->Failed() || lines_.empty()) return;
        std::fprintf(stderr, "--- the log of %s.%s ---\n", info.test_suite_name(), info.name());
        for (const std::string& line : lines_) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "--- end of the log ---\n");
    }

private:
    std::vector<std::string> lines_;
    int listener_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* showLog = std::getenv("MALLDAY_TEST_LOG");
    if (!showLog || std::string(showLog) != "1") testing::UnitTest::GetInstance()->listeners().Append(new HeldLog);
    return RUN_ALL_TESTS();
}
