// The log lines the automation driver hands out, numbered from 1 as they were logged.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace automation {

// Listens to the log while alive. Keeps the newest kMaxLines; numbering never restarts, so a
// client asking `since` an old number simply gets what is still kept.
class LogBuffer {
public:
    static constexpr std::size_t kMaxLines = 20000;

    LogBuffer();
    ~LogBuffer();
    LogBuffer(const LogBuffer&) = delete;
    LogBuffer& operator=(const LogBuffer&) = delete;

    // Lines numbered above `since`, oldest first, as {n, level, text}.
    nlohmann::json linesSince(long long since) const;
    long long lastNumber() const { return next_ - 1; }

private:
    struct Line {
        long long n;
        platform::LogLevel level;
        std::string text;
    };
    std::deque<Line> lines_;
    long long next_ = 1;
    int listener_ = 0;
};

}  // namespace automation
