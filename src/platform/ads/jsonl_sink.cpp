// Appending analytics events as JSON lines.
#include "platform/ads/jsonl_sink.h"

#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform {

// Writes each analytics event as one JSON object per line, with its time in UTC to the
// millisecond. The file is opened once and held until the sink is destroyed; if opening fails, one
// error is logged and later events are dropped quietly.
std::string isoUtcTime(double unixSeconds) {
    double whole = std::floor(unixSeconds);
    std::time_t seconds = static_cast<std::time_t>(whole);
    // Rounding can reach 1000, as .9996 does; it is capped at 999 because the seconds are already
    // fixed and four digits would spoil the format.
    int millis = std::min(999, int(std::lround((unixSeconds - whole) * 1000.0)));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

JsonLinesSink::JsonLinesSink(std::string path) : path_(std::move(path)) {
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) logError("analytics: cannot append to " + path_ + "; events are not written to a file");
}

JsonLinesSink::~JsonLinesSink() {
    if (file_) std::fclose(file_);
}

void JsonLinesSink::record(const AnalyticsEvent& event) {
    if (!file_) return;
    nlohmann::json line = {{"time", isoUtcTime(event.unixSeconds)}, {"event", event.name}};
    // Names come from the game, but a stray byte must not cost the line: replace it.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushed per event, so lines already recorded are not lost in the buffer if the process dies.
    std::fflush(file_);
}

}  // namespace platform
