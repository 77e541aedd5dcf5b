// Fanning analytics events out to the sinks.
#include "platform/ads/analytics_service.h"

#include <chrono>

#include "platform/base/log.h"

namespace platform {

// Stamps each named event with the wall-clock time, keeps its name in the run's record and hands
// it to every sink in the order they were added; poll() then gives the sinks their turn to send.
double wallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AnalyticsService::gameStart() { deliver(kGameStartEvent); }

void AnalyticsService::customEvent(const std::string& name) { deliver(name); }

void AnalyticsService::deliver(const std::string& name) {
    AnalyticsEvent event{wallClockSeconds(), name};
    // Recorded before the sinks run, and also when there are none.
    sent_.push_back(name);
    if (debug_) logInfo("analytics service: " + name);
    for (auto& sink : sinks_) sink->record(event);
}

void AnalyticsService::poll() {
    for (auto& sink : sinks_) sink->poll();
}

AnalyticsService& analyticsService() {
    static AnalyticsService service;
    return service;
}

}  // namespace platform
