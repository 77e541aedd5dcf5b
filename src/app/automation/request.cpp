// Parsing request lines and reading their fields.
#include "app/automation/request.h"

#include <cmath>

#include "platform/io/io.h"

namespace automation {
namespace {

// Turns one line of text into a checked JSON object and then hands out its fields with the
// expected type and range. A line passes parseRequestLine first; a Request around the result then
// looks fields up through find and value, and the typed readers add their checks on top.
// integerValue and numberValue do the range checks for fields and bare values alike. Refusals
// leave as RequestError with a text of bounded length.
struct TooDeep {};

std::string kindOf(const json& value) { return platform::jsonTypeName(value); }

std::string quoted(std::string_view field) { return "'" + std::string(field) + "'"; }

}  // namespace

RequestError::RequestError(std::string message) : message_(std::move(message)) {
    // The tail is built first, while the full size is still known, and its length comes off the
    // limit: a 5000-byte message gets a 23-byte tail, so 4073 bytes of it are kept and the result
    // is exactly 4096.
    if (message_.size() > kMaxErrorBytes) {
        std::string tail = "... (" + std::to_string(message_.size()) + " bytes in all)";
        message_.resize(kMaxErrorBytes - tail.size());
        message_ += tail;
    }
}

std::string shown(std::string_view text) {
    if (text.size() <= kMaxShownBytes) return std::string(text);
    return std::string(text.substr(0, kMaxShownBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string brief(const json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw
    // while an error text is being built.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

json parseRequestLine(std::string_view line) {
    if (line.size() > kMaxRequestBytes)
        throw RequestError("request longer than " + std::to_string(kMaxRequestBytes) + " bytes");
    json body;
    try {
        // The callback sees every nesting step, so a line of a million '[' never builds anything.
        auto limitDepth = [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxRequestDepth) throw TooDeep{};
            // Returning true keeps the value; false would make the parser drop it silently.
            return true;
        };
        body = json::parse(line.begin(), line.end(), limitDepth);
    } catch (const TooDeep&) {
        throw RequestError("malformed JSON: nested deeper than " + std::to_string(kMaxRequestDepth) + " levels");
    } catch (const json::exception& e) {
        throw RequestError(std::string("malformed JSON: ") + e.what());
    }
    if (!body.is_object()) throw RequestError("a request is a JSON object, got " + kindOf(body));
    // Request::command() relies on these checks, since it reads 'cmd' as a string without a test
    // of its own.
    auto cmd = body.find("cmd");
    if (cmd == body.end()) throw RequestError("missing field 'cmd'");
    if (!cmd->is_string()) throw RequestError("field 'cmd' must be a string, got " + kindOf(*cmd));
    return body;
}

long long integerValue(const json& value, std::string_view what, long long min, long long max) {
    std::string range = std::to_string(min) + ".." + std::to_string(max);
    auto wrong = [&] {
        return RequestError(std::string(what) + " must be an integer in " + range + ", got " + brief(value));
    };
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        if (v < min || v > max) throw wrong();
        return v;
    }
    if (value.is_number_unsigned()) throw wrong();  // beyond every range we accept
    // 3.0 and 1e2 count as whole numbers, 3.5 does not. The range is tested before the cast,
    // because converting a double that does not fit the integer type is undefined.
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (!std::isfinite(v) || std::floor(v) != v || v < double(min) || v > double(max)) throw wrong();
        return (long long)v;
    }
    throw wrong();
}

double numberValue(const json& value, std::string_view what, double min, double max) {
    auto wrong = [&] {
        char range[64];
        // %g prints limits without padding zeros, so 0 and 0.5 read 0..0.5.
        std::snprintf(range, sizeof range, "%g..%g", min, max);
        return RequestError(std::string(what) + " must be a number in " + range + ", got " + brief(value));
    };
    if (!value.is_number()) throw wrong();
    double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max) throw wrong();
    return v;
}

// The pointer leads into the body, which Request only refers to, so the body must outlive both. A
// field holding JSON null is found like any other; only an absent one gives nullptr.
const json* Request::find(std::string_view field) const {
    auto it = body_.find(field);
    return it == body_.end() ? nullptr : &*it;
}

bool Request::has(std::string_view field) const { return find(field) != nullptr; }

const json& Request::value(std::string_view field) const {
    const json* v = find(field);
    if (!v) throw RequestError("missing field " + quoted(field));
    return *v;
}

std::string Request::string(std::string_view field) const {
    const json& v = value(field);
    if (!v.is_string()) throw RequestError("field " + quoted(field) + " must be a string, got " + kindOf(v));
    return v.get<std::string>();
}

// Only absence gives nullopt; a field present with another type, null included, still throws
// through string(). The other optional readers work the same way.
std::optional<std::string> Request::optionalString(std::string_view field) const {
    if (!has(field)) return std::nullopt;
    return string(field);
}

bool Request::boolean(std::string_view field) const {
    const json& v = value(field);
    if (!v.is_boolean()) throw RequestError("field " + quoted(field) + " must be true or false, got " + brief(v));
    return v.get<bool>();
}

std::optional<bool> Request::optionalBoolean(std::string_view field) const {
    if (!has(field)) return std::nullopt;
    return boolean(field);
}

long long Request::integer(std::string_view field, long long min, long long max) const {
    return integerValue(value(field), "field " + quoted(field), min, max);
}

std::optional<long long> Request::optionalInteger(std::string_view field, long long min, long long max) const {
    if (!has(field)) return std::nullopt;
    return integer(field, min, max);
}

double Request::number(std::string_view field, double min, double max) const {
    return numberValue(value(field), "field " + quoted(field), min, max);
}

std::optional<double> Request::optionalNumber(std::string_view field, double min, double max) const {
    if (!has(field)) return std::nullopt;
    return number(field, min, max);
}

}  // namespace automation
