// The local analytics sink: one JSON line per event appended to a file in the data folder.
#pragma once

#include <cstdio>
#include <string>

#include "platform/ads/analytics_service.h"

namespace platform {

// Lines look like {"time":"2026-12-30T02:34:49.123Z","event":"level-1-play"}. Each line is
// handed to the system at once, so a killed game loses none it had logged.
class JsonLinesSink final : public AnalyticsSink {
public:
    explicit JsonLinesSink(std::string path);
    ~JsonLinesSink() override;
    void record(const AnalyticsEvent& event) override;
    bool isOpen() const { return file_ != nullptr; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

// "2026-12-30T02:34:49.123Z" for a time in Unix seconds.
std::string isoUtcTime(double unixSeconds);

}  // namespace platform
