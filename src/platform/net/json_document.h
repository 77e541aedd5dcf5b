// JSON documents from outside (feeds, answers), read through small nodes with safe defaults.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/time/routine.h"

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A node of a parsed document. It keeps the document alive; a missing member or an element out of
// range is a null node, so reading never fails.
class JsonNode {
public:
    JsonNode() = default;

    bool isNull() const;
    bool isArray() const;
    bool isObject() const;
    bool isString() const;

    // A member of an object (null node when absent or not an object).
    JsonNode member(std::string_view name) const;
    // Elements of an array; 0 for anything else.
    int size() const;
    JsonNode at(int index) const;
    // The text of a string node; "" for any other node.
    std::string asString() const;

private:
    friend class JsonDocument;
    JsonNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node)
        : document_(std::move(document)), node_(node) {}
    std::shared_ptr<const nlohmann::json> document_;
    const nlohmann::json* node_ = nullptr;
};

// Parses with the data files' limits: at most 64 levels of nesting, no key given twice, at most
// 16 MiB of text. A refused text gives a null root and `error` says why (with where).
class JsonDocument {
public:
    static JsonDocument parse(std::string_view text, std::string& error);
    bool ok() const { return bool(document_); }
    JsonNode root() const;

private:
    std::shared_ptr<const nlohmann::json> document_;
};

// A parse on a worker thread, for documents from outside that may be a megabyte: parsing that
// much takes tens of milliseconds, more than a frame can give. The result is read on the main
// thread once done() holds; a routine waits with `co_await untilParsed(job)`. A browser page has
// no threads: there the parse is done inside start().
class JsonParseJob {
public:
    static std::shared_ptr<JsonParseJob> start(std::string text);
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Only once done(): the document, and why it was refused when it was.
    const JsonDocument& document() const { return document_; }
    const std::string& error() const { return error_; }

private:
    std::atomic<bool> done_{false};
    JsonDocument document_;
    std::string error_;
};

WaitAwaiter untilParsed(std::shared_ptr<JsonParseJob> job);

}  // namespace platform
