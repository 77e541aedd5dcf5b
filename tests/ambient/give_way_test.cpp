// Where a standing shopper steps when the player comes at them, and when they stay put.
#include "ambient/give_way.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

// The player stands at the origin and walks along +y, so in these cases a shopper's x is the
// distance to the player's line and y the distance ahead.
TEST(GiveWayTest, StepsOffThePlayersLineOnlyWhenInTheWay) {
    const GiveWay way;
    const glm::vec2 player(0, 0), north(0, 1.4f);
    struct Case {
        const char* what;
        glm::vec2 shopper, velocity;
        bool steps;
        // The sign counts as well as the size. It is not read when steps is false.
        float sideX;  // where across the line (x) the shopper ends up, when it steps
    };
    const Case cases[] = {
        {"ahead, just east of the line: further east", {0.4f, 3}, north, true, 1.35f},
        {"ahead, just west: further west", {-0.4f, 3}, north, true, -1.35f},
        {"right on the line: always the same side", {0, 2}, north, true, -1.35f},
        {"behind the player", {0, -2}, north, false, 0},
        {"beyond the look ahead", {0, 5}, north, false, 0},
        {"clear of the line already", {1.5f, 2}, north, false, 0},
        {"a player standing still", {0, 2}, {0, 0}, false, 0},
        {"a player barely moving", {0, 2}, {0, 0.1f}, false, 0},
        {"a broken velocity", {0, 2}, {NAN, 1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto aside = way.stepAside(c.shopper, player, c.velocity);
        ASSERT_EQ(aside.has_value(), c.steps);
        // Staying put comes back as an empty optional, which must not be dereferenced below.
        if (!aside) continue;
        EXPECT_NEAR(aside->x, c.sideX, 1e-4f);
        EXPECT_NEAR(aside->y, c.shopper.y, 1e-4f) << "straight across, not along the way";
    }
}

TEST(GiveWayTest, StepsAcrossAnyHeading) {
    const GiveWay way;
    const glm::vec2 heading = glm::normalize(glm::vec2(1, 1));
    // The shopper is 2 ahead and 0.2 to the left of the heading, at about (4.27, -0.45).
    const glm::vec2 player(3, -2), shopper = player + heading * 2.0f + glm::vec2(-heading.y, heading.x) * 0.2f;
    const auto aside = way.stepAside(shopper, player, heading * 1.2f);
    ASSERT_TRUE(aside);
    const glm::vec2 offset = *aside - player;
    // The cross product with a unit heading is the distance from the player's line, and abs leaves
    // the side open.
    EXPECT_NEAR(std::abs(offset.x * heading.y - offset.y * heading.x), way.clearance, 1e-4f);
    // The distance ahead is still 2, so the step had no part along the way.
    EXPECT_NEAR(glm::dot(offset, heading), 2.0f, 1e-4f);
}
