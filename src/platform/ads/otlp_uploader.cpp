// The OTLP/HTTP JSON uploader: backlog first, one batch in flight, growing delays on failure.
#include "platform/ads/otlp_uploader.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform {

namespace {

// Read from the monotonic clock, so a change of the system's date neither cuts a retry wait short
// nor stretches it. The value means something only next to another one from here, as when poll
// compares it with nextAttempt_.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

nlohmann::json stringValue(const std::string& text) { return {{"stringValue", text}}; }

// For 1.5 seconds this rounds to 1500 milliseconds and yields "1500000000". The six zeros are
// added as text because today's time in nanoseconds is beyond the 53 bits a double holds exactly.
std::string unixNanos(double seconds) {
    // Whole milliseconds keep the decimal exact; OTLP's JSON form writes 64-bit integers as strings.
    auto millis = static_cast<long long>(std::llround(seconds * 1000.0));
    return std::to_string(millis) + "000000";
}

}  // namespace

// The argument is moved from by the first initializer, so everything after it reads options_. The
// backlog's capacity comes from there too, which works because options_ is declared before
// backlog_ in the class.
OtlpUploader::OtlpUploader(Options options) : options_(std::move(options)), backlog_(options_.backlogCapacity) {
    endpoint_ = options_.collector;
    const std::string suffix = "/v1/logs";
    if (endpoint_.size() < suffix.size() ||
        endpoint_.compare(endpoint_.size() - suffix.size(), suffix.size(), suffix) != 0) {
        while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
        endpoint_ += suffix;
    }
    // A size of 0 or less becomes 1, so poll asks the backlog for at least one entry.
    options_.batchSize = std::max(1, options_.batchSize);
    backlog_.open(options_.backlogPath);
    if (backlog_.size() > 0)
        logInfo("analytics: " + std::to_string(backlog_.size()) + " events from earlier runs wait for " + endpoint_);
}

// Only stores the event; sending is left to poll. push reports how many old entries had to go to
// make room.
void OtlpUploader::record(const AnalyticsEvent& event) {
    int dropped = backlog_.push({event.unixSeconds, event.name});
    if (dropped <= 0) return;
    // One line when the backlog first overflows, then one per thousand events lost.
    if (droppedUnlogged_ == 0 && droppedTotal_ == 0)
        logError("analytics backlog full (" + std::to_string(backlog_.capacity()) +
                 " events): the oldest are dropped while the collector cannot be reached");
    // The total runs until a batch gets through, while droppedUnlogged_ restarts at every
    // thousand. That is why the first message tests both for zero: after 1000 losses the second is
    // 0 again but the total is not.
    droppedTotal_ += dropped;
    droppedUnlogged_ += dropped;
    if (droppedUnlogged_ >= 1000) {
        logError("analytics backlog full: " + std::to_string(droppedTotal_) + " events dropped so far");
        droppedUnlogged_ = 0;
    }
}

std::string OtlpUploader::batchBody(const std::vector<EventBacklog::Entry>& batch, const std::string& serviceName) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& entry : batch) {
        records.push_back({
            {"timeUnixNano", unixNanos(entry.event.unixSeconds)},
            {"observedTimeUnixNano", unixNanos(entry.event.unixSeconds)},
            {"severityNumber", 9},
            {"severityText", "INFO"},
            {"body", stringValue(entry.event.name)},
            // log.record.uid (OpenTelemetry's name for a record's unique id) stays the same each
            // time the record is sent, so a collector can drop a batch that arrives twice: one
            // answered after our time-out, or in flight when the game was killed.
            {"attributes",
             {{{"key", "event.name"}, {"value", stringValue(entry.event.name)}},
              {{"key", "log.record.uid"}, {"value", stringValue(entry.uid)}}}},
        });
    }
    // The additional braces around an object make a one-element list of it, the form OTLP wants
    // for resourceLogs, scopeLogs and attributes.
    nlohmann::json body = {
        {"resourceLogs",
         {{{"resource", {{"attributes", {{{"key", "service.name"}, {"value", stringValue(serviceName)}}}}}},
           {"scopeLogs", {{{"scope", {{"name", "analytics"}}}, {"logRecords", std::move(records)}}}}}}},
    };
    // Compact output. Bytes that are not valid UTF-8 are replaced; the library's default would
    // throw here because of one odd event name.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Settles the finished request first and may start the next one in the same call, so a long
// backlog drains without idle polls in between. While a request is still running nothing else
// happens, which keeps batches in order.
void OtlpUploader::poll() {
    if (inFlight_) {
        if (!inFlight_->done) return;
        WebRequest done = std::move(inFlight_);
        inFlight_.reset();
        if (!done->failed() && done->status >= 200 && done->status < 300) {
            // Removal goes by the last id sent, not by the batch's count: record may have dropped
            // old entries while the request was out, and a count would then take unsent ones.
            backlog_.removeThrough(inFlightLastId_);
            if (failing_) logInfo("analytics: the collector takes events again");
            droppedTotal_ = droppedUnlogged_ = 0;
            failing_ = false;
            delay_ = 0.0;
        } else {
            // With the default options the waits run 1, 2, 4 and so on to 256, then 300 where
            // doubling would give 512. A success sets the delay back to 0, so the next failure
            // starts at the first wait again.
            delay_ = delay_ <= 0.0 ? options_.firstRetrySeconds : std::min(delay_ * 2.0, options_.maxRetrySeconds);
            nextAttempt_ = steadySeconds() + delay_;
            if (!failing_)
                logError("analytics: sending to " + endpoint_ + " failed (" +
                         (done->error.empty() ? "status " + std::to_string(done->status) : done->error) +
                         "); kept for later");
            failing_ = true;
        }
    }
    if (backlog_.size() == 0 || steadySeconds() < nextAttempt_) return;
    std::vector<EventBacklog::Entry> batch = backlog_.oldest(options_.batchSize);
    if (batch.empty()) return;
    inFlightLastId_ = batch.back().id;
    inFlight_ = web().post(endpoint_, batchBody(batch, options_.serviceName), "application/json");
}

}  // namespace platform
