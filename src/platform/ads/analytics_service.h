// The analytics service: named events, a standard game-start event and a debug switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// One event as the sinks store and send it.
struct AnalyticsEvent {
    double unixSeconds = 0.0;  // wall-clock time it was logged
    std::string name;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const AnalyticsEvent& event) = 0;
    // Once a frame on the main thread: sinks that send do their sending here.
    virtual void poll() {}
};

// Hands every event to each sink it holds. Sinks are added once at start.
class AnalyticsService {
public:
    void gameStart();  // the service's own "game start" event, without data
    void setDebugMode(bool on) { debug_ = on; }
    bool debugMode() const { return debug_; }
    void customEvent(const std::string& name);

    void poll();

    void addSink(std::shared_ptr<AnalyticsSink> sink) { sinks_.push_back(std::move(sink)); }
    void clearSinks() { sinks_.clear(); }
    // Every event of this run, in order (the automation driver and tests read it).
    const std::vector<std::string>& sent() const { return sent_; }
    void clearRecord() { sent_.clear(); }

    static constexpr const char* kGameStartEvent = "game_start";

private:
    void deliver(const std::string& name);
    std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
    std::vector<std::string> sent_;
    bool debug_ = false;
};

AnalyticsService& analyticsService();

double wallClockSeconds();

}  // namespace platform
