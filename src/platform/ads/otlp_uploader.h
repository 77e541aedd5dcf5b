// Sending analytics events to an OpenTelemetry collector: OTLP/HTTP logs with JSON encoding.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/analytics_service.h"
#include "platform/net/web_client.h"
#include "platform/store/event_backlog.h"

namespace platform {

// Every event goes into the backlog first, committed to its file at once; one batch at a time is
// POSTed to "<collector>/v1/logs" and leaves the backlog only when the collector answered 2xx.
// Each record carries the attribute log.record.uid, the same on every attempt, so the collector
// can drop one it already has. A failed
// batch waits 1 s, then 2, 4, ... up to 5 minutes before it is sent again; one line is logged
// when sending starts failing and one when it works again.
class OtlpUploader final : public AnalyticsSink {
public:
    struct Options {
        std::string collector;        // "http://host:4318" or the full ".../v1/logs" address
        std::string serviceName;      // resource attribute service.name (the package identifier)
        std::string backlogPath;      // "" keeps the backlog in memory
        int batchSize = 100;          // [Limit: >= 1]
        int backlogCapacity = 10000;  // oldest dropped first past this
        double firstRetrySeconds = 1.0;
        double maxRetrySeconds = 300.0;
    };

    explicit OtlpUploader(Options options);
    void record(const AnalyticsEvent& event) override;
    void poll() override;

    int backlogSize() const { return backlog_.size(); }
    bool sending() const { return bool(inFlight_); }
    double retryDelay() const { return delay_; }
    const std::string& endpoint() const { return endpoint_; }

    // The request body for a batch (tests check its shape).
    static std::string batchBody(const std::vector<EventBacklog::Entry>& batch, const std::string& serviceName);

private:
    Options options_;
    std::string endpoint_;
    EventBacklog backlog_;
    WebRequest inFlight_;
    std::int64_t inFlightLastId_ = 0;
    double delay_ = 0.0;
    double nextAttempt_ = 0.0;  // steady seconds
    bool failing_ = false;
    long long droppedTotal_ = 0, droppedUnlogged_ = 0;
};

}  // namespace platform
