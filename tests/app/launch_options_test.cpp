// The command line: what is accepted, what is refused with which words, and how long a run lasts.
#include <gtest/gtest.h>

#include <cstring>

#include "app/launch_options.h"
#include "app/run_loop.h"
#include "platform/engine/engine.h"
#include "platform/system/application.h"
#include "state/kel_constants.h"

namespace {

// Clears the error first, so that a test can use one string for several calls and still find it
// empty after a command line that is accepted.
std::optional<LaunchOptions> parse(std::vector<std::string> args, std::string& error) {
    error.clear();
    return parseLaunchOptions(args, error);
}

// The refusals are compared word for word. The value is quoted as it was typed, 1e-19 or nan, not
// as a number printed back, and a port alone already counts as automation.
TEST(LaunchOptions, OutOfRangeValuesAreRefusedWithTheirRange) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    const std::string last = std::to_string(KelConstants::TOTAL_LEVELS - 1);
    // Built from the level table, so the expected words keep up when levels are added.
    const std::string levelRange = "--level needs a level index 0.." + last + ", got ";
    const Case cases[] = {
        {{"--level", last}, ""},
        {{"--level", "99"}, levelRange + "99"},
        {{"--level", "-1"}, levelRange + "-1"},
        {{"--level", "abc"}, levelRange + "abc"},
        {{"--seconds", "86400", "--frame-time", "0.0001"}, ""},
        {{"--seconds", "1e308"}, "--seconds needs a number in 0..86400, got 1e308"},
        {{"--seconds", "-1"}, "--seconds needs a number in 0..86400, got -1"},
        {{"--seconds", "nan"}, "--seconds needs a number in 0..86400, got nan"},
        {{"--frame-time", "1e-19"}, "--frame-time needs a number in 0.0001..1, got 1e-19"},
        {{"--frame-time", "1e-300"}, "--frame-time needs a number in 0.0001..1, got 1e-300"},
        {{"--frame-time", "2"}, "--frame-time needs a number in 0.0001..1, got 2"},
        {{"--seconds", "1", "--automation"},
         "--seconds does not go with --automation: the driver's requests move the time"},
        {{"--automation-port", "4000", "--seconds", "1"},
         "--seconds does not go with --automation: the driver's requests move the time"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--fast"}, "unknown argument --fast"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<LaunchOptions> options = parse(c.args, error);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // One field decides both checks: an empty error means that options come back and that
        // nothing at all is written to the error.
        EXPECT_EQ(options.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(LaunchOptions, HelpIsAskedAndTheUsageNamesTheRangesAndTheFrameCap) {
    std::string error;
    for (const char* flag : {"--help", "-h"}) EXPECT_TRUE(parse({flag}, error)->help);
    std::string usage = launchUsage();
    const std::string levels = "0.." + std::to_string(KelConstants::TOTAL_LEVELS - 1);
    for (const std::string& words : {std::string("--help"), levels, std::string("0..86400"), std::string("0.0001..1 s"),
                                     std::string("at most 1/3 s")})
        EXPECT_NE(usage.find(words), std::string::npos) << words;
}

// The level options follow the level table: a level added there is one --level and --levels take.
TEST(LaunchOptions, TheLevelOptionsReachTheLastLevelOfTheTableAndNoFurther) {
    const std::string last = std::to_string(KelConstants::TOTAL_LEVELS - 1);
    // Levels count from 0, so the number of levels is itself the first index past the end.
    const std::string beyond = std::to_string(KelConstants::TOTAL_LEVELS);
    std::string error;
    EXPECT_EQ(parse({"--level", last}, error)->level, KelConstants::TOTAL_LEVELS - 1);
    EXPECT_FALSE(parse({"--level", beyond}, error));
    EXPECT_EQ(error, "--level needs a level index 0.." + last + ", got " + beyond);
    EXPECT_FALSE(parse({"--autoplay", "--levels", "0-" + beyond}, error));
    EXPECT_EQ(error, "--levels needs A-B with 0 <= A <= B <= " + last + ", got 0-" + beyond);
    // Without --levels an autoplay run goes as far as the table does.
    EXPECT_EQ(parse({"--autoplay"}, error)->lastLevel, KelConstants::TOTAL_LEVELS - 1);
    // The closing bracket pins the whole number: without it, a last level of 1 would also be found
    // in 0..12.
    EXPECT_NE(launchUsage().find("default 0.." + last + ")"), std::string::npos);
}

// Every option the parser takes has its place in the usage, both in the synopsis and in a line of its own.
TEST(LaunchOptions, TheUsageShowsEveryOption) {
    const std::string usage = launchUsage();
    for (const char* option : {"--headless", "--scene NAME", "--level N", "--seconds S", "--frame-time S", "--start",
                               "--automation", "--automation-port N", "--autoplay", "--levels A-B", "--runs N",
                               "--seed S", "--by-sight", "--autoplay-report FILE", "--data-dir DIR", "--config FILE",
                               "--platform NAME", "--screenshot-after S FILE", "--help"}) {
        EXPECT_NE(usage.find("[" + std::string(option) + "]"), std::string::npos) << option;
        // In its own line an option stands right after a line break and two spaces, which tells it
        // from the bracketed synopsis.
        std::size_t line = usage.find("\n  " + std::string(option));
        ASSERT_NE(line, std::string::npos) << option;
        // The 3 skips the line break and the two spaces. For --seed S, 8 characters long, this
        // reads the character at line + 11.
        char after = usage[line + 3 + std::strlen(option)];
        // Guards against a longer option that begins alike: --automation found at
        // --automation-port would be followed by a hyphen. A comma is allowed as well as a space.
        EXPECT_TRUE(after == ' ' || after == ',') << option;
    }
    std::string error;
    EXPECT_FALSE(parse({"--runs", "2"}, error));
    EXPECT_EQ(error, "--levels, --runs, --seed, --by-sight and --autoplay-report go with --autoplay");
}

TEST(LaunchOptions, AHeadlessRunLastsTheGameTimeAskedWhateverTheFrameTime) {
    struct Case {
        double seconds, frameTime;
        long long frames;
    };
    // The count goes by what the clock moves, at most 1/3 s a frame: 2 s in frames of 0.5 s take 2
    // / (1/3) = 6 frames, not 4, and 1 s in frames of 1 s takes 3. No time asked means no frames.
    const Case cases[] = {
        {1.0, 1.0 / 60.0, 60}, {2.0, 0.5, 6},  // frames of 0.5 s move the clock 1/3 s each
        {1.0, 1.0, 3},         {86400.0, 0.0001, 864'000'000},
        {0.0, 0.1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(headlessFrameCount(c.seconds, c.frameTime), c.frames) << c.frameTime;

    platform::Engine engine;
    LaunchOptions options;
    options.seconds = 2.0;
    options.frameTime = 0.5;
    runHeadless(engine, options, {});
    // The same 2 s case played for real: six steps of 1/3 s add up to 2 but for rounding, hence
    // the small tolerance.
    EXPECT_NEAR(engine.clock().unscaledTime(), 2.0, 1e-9);
    // The application object is reached globally and outlives this engine, so a quit request left
    // on it would carry over into later tests in the same process.
    platform::application().clearQuit();
}

}  // namespace
