// The page's request entry point and the desktop's frame loop, as the game's window and the
// in-page driver use them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/frame_loop.h"
#include "platform/system/browser_page.h"

using namespace platform;

// Checks two entry points: answerPageRequest, which passes a line to the handler set last, and
// runFrameLoop, which calls a frame function until it returns false or the time is up. Setting an
// empty handler clears the previous one, so the first test ends by leaving none behind.
TEST(BrowserPage, TheEntryPointAnswersThroughTheRegisteredHandlerElseSaysNobodyListens) {
    EXPECT_FALSE(runsInBrowserPage()) << "the desktop build";
    setPageRequestHandler({});
    EXPECT_NE(answerPageRequest("{\"cmd\":\"hello\"}").find("\"ok\":false"), std::string::npos);
    setPageRequestHandler([](std::string_view line) { return "reply to " + std::string(line); });
    EXPECT_EQ(answerPageRequest("x"), "reply to x");
    setPageRequestHandler({});
    EXPECT_NE(answerPageRequest("x").find("--automation"), std::string::npos) << "says how to start the driver";
}

TEST(FrameLoop, RunsFramesUntilOneSaysStopOrTheSecondsArePast) {
    int frames = 0;
    double total = 0.0;
    runFrameLoop(
        [&](double elapsed) {
            total += elapsed;
            // Returns true for frames 1 and 2 and false for frame 3, which still counts.
            return ++frames < 3;
        },
        {.seconds = {}, .targetFrameRate = [] { return 1000; }});
    EXPECT_EQ(frames, 3);
    EXPECT_GE(total, 0.0);

    frames = 0;
    // 0.02 seconds at 120 frames a second allows about 2.4 frames, far from the 1000 at which the
    // function itself would stop.
    runFrameLoop([&](double) { return ++frames < 1000; }, {.seconds = 0.02, .targetFrameRate = [] { return 120; }});
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 1000) << "the seconds end it, at most 120 frames a second";
}
