// Request lines: what parses, what is refused and why, and cutting streams into lines.
#include <gtest/gtest.h>

#include "app/automation/channel.h"
#include "app/automation/request.h"

using automation::json;
using automation::LineSplitter;
using automation::Request;
using automation::RequestError;

namespace {

// Tests the two steps from raw bytes to a checked request: LineSplitter cuts a stream into lines,
// and parseRequestLine and Request turn one line into JSON and typed fields. refusal() turns the
// RequestError of a bad line into its text, or "" when the line parses, and drain() collects the
// lines a splitter has ready. The splitter keeps an unfinished line between feeds, so finish()
// must be called to get the last one.
std::string refusal(std::string_view line) {
    try {
        automation::parseRequestLine(line);
    } catch (const RequestError& e) {
        return e.what();
    }
    return "";
}

TEST(AutomationRequest, LinesThatAreNotRequestsAreRefusedWithTheReason) {
    struct Case {
        std::string line;
        std::string fragment;
    } cases[] = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {"{\"cmd\":\"step\"} trailing", "malformed JSON"},
        {"[1]", "a request is a JSON object, got an array"},
        {"\"step\"", "got a string"},
        {"null", "got null"},
        {"{}", "missing field 'cmd'"},
        {"{\"cmd\": null}", "'cmd' must be a string"},
        {"{\"cmd\": \"step\", \"frames\": 1e999}", "malformed JSON"},
        {"{\"cmd\": \"\xff\"}", "malformed JSON"},
        {std::string(40, '[') + std::string(40, ']'), "nested deeper than 32"},
        {std::string(automation::kMaxRequestBytes + 1, ' '), "longer than"},
    };
    for (const Case& c : cases)
        EXPECT_NE(refusal(c.line).find(c.fragment), std::string::npos)
            << c.line.substr(0, 60) << " -> " << refusal(c.line);
    // The deepest nesting still accepted: the object itself plus 31 arrays makes 32 levels.
    EXPECT_EQ(refusal("{\"cmd\": \"step\", \"deep\": " + std::string(31, '[') + std::string(31, ']') + "}"), "");
}

TEST(AutomationRequest, NumbersAreCheckedForKindAndRange) {
    json body = json::parse(R"({"cmd": "x", "whole": 3, "wholeFloat": 4.0, "half": 2.5, "text": "3",
                                "huge": 18446744073709551615, "big": 1e300, "negative": -1, "flag": true})");
    Request r(body);
    EXPECT_EQ(r.integer("whole", 0, 10), 3);
    // 4.0 has no fraction and is taken as the integer 4, while 2.5 below is refused.
    EXPECT_EQ(r.integer("wholeFloat", 0, 10), 4);
    EXPECT_EQ(r.optionalInteger("absent", 0, 10), std::nullopt);
    EXPECT_DOUBLE_EQ(r.number("half", 0, 10), 2.5);
    // Each field fails for its own reason: a fraction, a string, two numbers far over the range,
    // one below it, and a boolean. `huge` is 2^64 - 1, which would turn into -1 if forced into a
    // signed 64-bit integer, so it must be refused before any such conversion.
    for (const char* field : {"half", "text", "huge", "big", "negative", "flag"})
        EXPECT_THROW(r.integer(field, 0, 10), RequestError) << field;
    EXPECT_THROW(r.number("big", 0, 1e6), RequestError);
    EXPECT_THROW(r.number("text", 0, 10), RequestError);
    EXPECT_THROW(r.string("whole"), RequestError);
    EXPECT_THROW(r.boolean("whole"), RequestError);
    EXPECT_TRUE(r.boolean("flag"));
    try {
        r.integer("absent", 0, 10);
        // Reached only when nothing was thrown; without it the test would pass without having
        // checked the message.
        FAIL();
    } catch (const RequestError& e) {
        EXPECT_STREQ(e.what(), "missing field 'absent'");
    }
    try {
        r.integer("big", 0, 10);
        FAIL();
    } catch (const RequestError& e) {
        EXPECT_STREQ(e.what(), "field 'big' must be an integer in 0..10, got 1e+300");
    }
}

std::vector<LineSplitter::Line> drain(LineSplitter& lines) {
    std::vector<LineSplitter::Line> out;
    LineSplitter::Line line;
    while (lines.next(line)) out.push_back(line);
    return out;
}

TEST(AutomationLineSplitter, CutsLinesAcrossReadsAndDropsCarriageReturns) {
    LineSplitter lines(16);
    lines.feed("{\"a\":1}\r\n{\"b\"");
    // Completes the line begun in the previous feed. "last" has no newline yet, so it is held back
    // until finish(). The blank line is not swallowed but comes out as an empty entry.
    lines.feed(":2}\n\nlast");
    auto got = drain(lines);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "{\"a\":1}");
    EXPECT_EQ(got[1].text, "{\"b\":2}");
    EXPECT_EQ(got[2].text, "");
    lines.finish();
    got = drain(lines);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "last");
}

TEST(AutomationLineSplitter, ALineOverTheLimitBecomesOneTooLongEntryInItsPlace) {
    LineSplitter lines(8);
    // The 8 characters fit the limit of 8 because the carriage return is not counted.
    lines.feed("12345678\r\n");  // exactly the limit, with a carriage return
    lines.feed("123456");
    lines.feed("789abc");  // over the limit while still arriving
    // "def" still belongs to the overlong line and is dropped up to its newline, so that line
    // gives one entry, not several. Reading then resumes with "ok", and the 9-character line after
    // it is marked again.
    lines.feed("def\nok\n123456789\n");
    auto got = drain(lines);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_FALSE(got[0].tooLong);
    EXPECT_EQ(got[0].text, "12345678");
    EXPECT_TRUE(got[1].tooLong);
    EXPECT_EQ(got[2].text, "ok");
    EXPECT_TRUE(got[3].tooLong);
    // Too long and never ended by a newline: finish() must still report it as too long.
    lines.feed("123456789");
    lines.finish();
    got = drain(lines);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].tooLong);
}

}  // namespace
