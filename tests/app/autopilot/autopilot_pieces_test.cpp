// The autopilot's own reasoning: its lane on the roads, the stick for a direction, the pedals at
// a course's end, and the command line that starts it.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "app/autopilot/lanes.h"
#include "app/autopilot/steering.h"
#include "app/launch_options.h"
#include "state/kel_constants.h"

using autopilot::Course;

// Going north, right is +x; going east, it is -y. A corner exactly 2 units right of both legs
// would be (2, 48), but only the side it moves to is checked. The two ends of the route must come
// back unmoved.
TEST(AutopilotRoads, KeepRightMovesCornersToTheLaneOutside) {
    // North then east: the corner moves right of both legs, to the south-east of the junction.
    std::vector<glm::vec2> lane = autopilot::keepRight({{0, 0}, {0, 50}, {50, 50}}, 2.0f);
    EXPECT_GT(lane[1].x, 0.0f);
    EXPECT_LT(lane[1].y, 50.0f);
    EXPECT_EQ(lane.front(), glm::vec2(0, 0));
    EXPECT_EQ(lane.back(), glm::vec2(50, 50));
}

// The character faces the camera's yaw + 90° per unit of Horizontal, or turns round when pulled back.
float headingFor(autopilot::Stick s, float cameraYaw) {
    float yaw = cameraYaw, sign = 1.0f;
    // A Vertical of zero counts as forwards. Pulled back, Horizontal works the other way round:
    // camera 0, Vertical below zero and Horizontal 0.5 give 180 - 45 = 135°.
    if (s.vertical < 0.0f) yaw += 180.0f, sign = -1.0f;
    return yaw + 90.0f * s.horizontal * sign;
}

TEST(AutopilotSteering, StickSendsTheCharacterWhereAsked) {
    struct Case {
        glm::vec2 direction;
        float cameraYaw;
    } cases[] = {{{0, 1}, 0}, {{1, 0}, 0}, {{-1, 0}, 0}, {{0, -1}, 0}, {{-1, -1}, 0}, {{1, -1}, 30}, {{0.2f, 1}, -170}};
    for (const Case& c : cases) {
        // For (1, -1) with the camera at 30° the wanted yaw is 135°, which is 105° off the view.
        // Forwards that would take a Horizontal of 105 / 90, more than 1, so the stick must be
        // pulled back: 210 - 90 * 0.833 = 135.
        autopilot::Stick stick = autopilot::stickFor(c.direction, c.cameraYaw);
        EXPECT_LE(std::abs(stick.horizontal), 1.0f);
        // Compared as angles, since headings a whole turn apart, such as 225° and -135°, are the
        // same way.
        EXPECT_NEAR(autopilot::angleBetween(headingFor(stick, c.cameraYaw), autopilot::yawOf(c.direction)), 0.0f, 0.01f)
            << c.direction.x << "," << c.direction.y << " camera " << c.cameraYaw;
    }
}

TEST(AutopilotSteering, CourseSlowsForItsEndAndStopsThere) {
    // The last argument of drive is the gap to someone ahead, -1 for nobody. One course takes all
    // the calls up to arrived(), so they share its state.
    Course course({{0, 20}, {0, 40}}, Course::Tuning{});
    autopilot::Pedals far = course.drive({0, 0}, 0.0f, 5.0f, -1.0f);
    EXPECT_GT(far.throttle, 0.0f);
    EXPECT_FALSE(far.brake);
    autopilot::Pedals near = course.drive({0, 38}, 0.0f, 8.0f, -1.0f);  // too fast two metres short
    EXPECT_TRUE(near.brake);
    autopilot::Pedals walker = course.drive({0, 30}, 0.0f, 5.0f, 3.0f);  // someone just ahead
    EXPECT_TRUE(walker.brake);
    EXPECT_EQ(walker.throttle, 0.0f);
    // Called for what it leaves in the course, not for its pedals: arrived() is read after it,
    // half a metre short of the end.
    course.drive({0, 39.5f}, 0.0f, 0.5f, -1.0f);
    EXPECT_TRUE(course.arrived());
    // A goal off to the right: steer right.
    Course turn({{10, 10}}, Course::Tuning{});
    EXPECT_GT(turn.drive({0, 0}, 0.0f, 2.0f, -1.0f).steering, 0.0f);
}

TEST(AutopilotOptions, AutoplayArgumentsAreCheckedBeforeAnythingRuns) {
    std::string error;
    auto ok = parseLaunchOptions({"--headless", "--autoplay", "--levels", "3-7", "--runs", "2", "--seed", "9"}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->autoplay);
    EXPECT_EQ(ok->firstLevel, 3);
    EXPECT_EQ(ok->lastLevel, 7);
    EXPECT_EQ(ok->runs, 2);
    EXPECT_EQ(ok->seed, 9u);
    EXPECT_FALSE(ok->bySight);
    auto sight = parseLaunchOptions({"--autoplay", "--by-sight", "--autoplay-report", "out.json"}, error);
    ASSERT_TRUE(sight) << error;
    EXPECT_TRUE(sight->bySight);
    EXPECT_EQ(sight->autoplayReport, "out.json");
    const int last = KelConstants::TOTAL_LEVELS - 1;
    // A lone number stands for a range of one level, so both ends get it.
    auto single = parseLaunchOptions({"--autoplay", "--levels", std::to_string(last)}, error);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->firstLevel, last);
    EXPECT_EQ(single->lastLevel, last);

    // Besides bad or missing values, these are autoplay options given without --autoplay, and
    // options that --autoplay does not go with.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--levels", "5-2"},
        {"--autoplay", "--levels", "0-" + std::to_string(last + 1)},
        {"--autoplay", "--levels", "-1"},
        {"--autoplay", "--levels", "a-b"},
        {"--autoplay", "--runs", "0"},
        {"--autoplay", "--seed", "-4"},
        {"--levels", "0-3"},
        {"--autoplay", "--automation"},
        {"--autoplay", "--seconds", "5"},
        {"--autoplay", "--level", "3"},
        {"--autoplay", "--runs"},
        {"--by-sight"},
        {"--autoplay-report", "out.json"},
        {"--autoplay", "--autoplay-report"},
        {"--autoplay", "--autoplay-report", ""},
    };
    for (const auto& args : bad) {
        // Emptied for each case, or a message left by the one before would pass the check below.
        error.clear();
        EXPECT_FALSE(parseLaunchOptions(args, error)) << args[1];
        EXPECT_FALSE(error.empty());
    }
}
