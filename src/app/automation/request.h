// One automation request: parsing a line of JSON and reading its fields with clear errors.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace automation {

using json = nlohmann::json;

// What a handler throws when a request cannot be carried out; the reply is ok:false with the text.
// The text is kept whole (a NUL in it included) and cut to kMaxErrorBytes, so no request can
// make its own error reply huge.
class RequestError : public std::exception {
public:
    explicit RequestError(std::string message);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// [Limit: an error text is at most 4 KiB; a request's own text shown in it at most 200 bytes]
inline constexpr std::size_t kMaxErrorBytes = 4096;
inline constexpr std::size_t kMaxShownBytes = 200;

// A piece of the request (a path, a name) as an error text shows it: cut after kMaxShownBytes
// with the full length said.
std::string shown(std::string_view text);

// Limits on one request line. [Limit: 1 MiB per line, 32 levels of nesting]
inline constexpr std::size_t kMaxRequestBytes = 1u << 20;
inline constexpr int kMaxRequestDepth = 32;

// Parses one line into a JSON object with a string "cmd". Throws RequestError (malformed JSON,
// too deep, not an object, no cmd) without ever throwing anything else.
json parseRequestLine(std::string_view line);

// A short, safe rendering of a JSON value for error texts (long values are cut).
std::string brief(const json& value);

// The fields of a parsed request, read with checks. Every accessor throws RequestError naming
// the field and what it should have been.
class Request {
public:
    explicit Request(const json& body) : body_(body) {}

    const json& body() const { return body_; }
    std::string command() const { return body_.at("cmd").get<std::string>(); }
    bool has(std::string_view field) const;

    const json& value(std::string_view field) const;  // any JSON value, required
    std::string string(std::string_view field) const;
    std::optional<std::string> optionalString(std::string_view field) const;
    bool boolean(std::string_view field) const;
    std::optional<bool> optionalBoolean(std::string_view field) const;
    // A whole number in [min, max] (a JSON integer, or a float with no fraction).
    long long integer(std::string_view field, long long min, long long max) const;
    std::optional<long long> optionalInteger(std::string_view field, long long min, long long max) const;
    // A finite number in [min, max].
    double number(std::string_view field, double min, double max) const;
    std::optional<double> optionalNumber(std::string_view field, double min, double max) const;

private:
    const json* find(std::string_view field) const;
    const json& body_;
};

// The same checks on a bare value, `what` naming it in errors ("args[1]").
long long integerValue(const json& value, std::string_view what, long long min, long long max);
double numberValue(const json& value, std::string_view what, double min, double max);

}  // namespace automation
