// Reading outside JSON through nodes that never throw.
#include "platform/net/json_document.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "platform/io/json_text.h"

namespace platform {

namespace {
// A browser page has no threads (no shared memory): there the work is done on the caller's.
#ifdef __EMSCRIPTEN__
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

template <typename Work>
void runOffThread(Work work) {
    if (kWorkerThreads) std::thread(std::move(work)).detach();
    else work();
}
}  // namespace

bool JsonNode::isNull() const { return !node_ || node_->is_null(); }
bool JsonNode::isArray() const { return node_ && node_->is_array(); }
bool JsonNode::isObject() const { return node_ && node_->is_object(); }
bool JsonNode::isString() const { return node_ && node_->is_string(); }

JsonNode JsonNode::member(std::string_view name) const {
    if (!isObject()) return {};
    auto it = node_->find(name);
    if (it == node_->end()) return {};
    return JsonNode(document_, &*it);
}

int JsonNode::size() const { return isArray() ? int(node_->size()) : 0; }

JsonNode JsonNode::at(int index) const {
    if (index < 0 || index >= size()) return {};
    return JsonNode(document_, &(*node_)[std::size_t(index)]);
}

std::string JsonNode::asString() const { return isString() ? node_->get<std::string>() : std::string(); }

JsonDocument JsonDocument::parse(std::string_view text, std::string& error) {
    JsonDocument document;
    // A big document is freed on a thread of its own: taking apart a hundred thousand nodes is a
    // frame's worth of work for whichever thread lets go of it last.
    const bool big = text.size() > 64 * 1024;
    std::shared_ptr<nlohmann::json> parsed(new nlohmann::json, [big](nlohmann::json* doc) {
        if (big) runOffThread([doc] { delete doc; });
        else delete doc;
    });
    std::string where, reason;
    if (!io::parseJsonText(text, *parsed, where, reason)) {
        error = where.empty() ? reason : reason + " (" + where + ")";
        return document;
    }
    document.document_ = std::move(parsed);
    return document;
}

std::shared_ptr<JsonParseJob> JsonParseJob::start(std::string text) {
    auto job = std::make_shared<JsonParseJob>();
    // The thread owns a share of the job, so a routine that stops waiting loses nothing.
    runOffThread([job, text = std::move(text)] {
        job->document_ = JsonDocument::parse(text, job->error_);
        job->done_.store(true, std::memory_order_release);
    });
    return job;
}

WaitAwaiter untilParsed(std::shared_ptr<JsonParseJob> job) {
    return waitUntil([job = std::move(job)] { return job->done(); });
}

JsonNode JsonDocument::root() const { return document_ ? JsonNode(document_, document_.get()) : JsonNode(); }

}  // namespace platform
