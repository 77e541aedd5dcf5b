// Keeping numbered log lines for the automation driver's `log` request.
#include "app/automation/log_buffer.h"

namespace automation {

// Copies log lines into a numbered queue through a listener, drops the oldest beyond the limit,
// and hands out those after a given number as JSON.
LogBuffer::LogBuffer() {
    listener_ = platform::addLogListener([this](platform::LogLevel level, std::string_view text) {
        lines_.push_back({next_++, level, std::string(text)});
        if (lines_.size() > kMaxLines) lines_.pop_front();
    });
}

// The listener holds `this`, so it must be removed before the members go.
LogBuffer::~LogBuffer() { platform::removeLogListener(listener_); }

nlohmann::json LogBuffer::linesSince(long long since) const {
    nlohmann::json out = nlohmann::json::array();
    for (const Line& line : lines_) {
        if (line.n <= since) continue;
        out.push_back({{"n", line.n},
                       {"level", line.level == platform::LogLevel::Error ? "error" : "info"},
                       {"text", line.text}});
    }
    return out;
}

}  // namespace automation
