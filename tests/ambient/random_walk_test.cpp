// The shuttle walker: idle until a level is set up, then only between points 1 and 0.
#include "ambient/random_walk.h"

#include "ambient/walkers_fixture.h"
#include "levelplay/rov_level_parameters.h"

TEST_F(WalkersFixture, RandomWalkWaitsForTheLevelThenShuttlesBetweenPointsOneAndZero) {
    std::vector<platform::SceneObject*> points = markers({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}, {-5, 0, 5}});
    platform::SceneObject* w = walker({-10, 0, -10});
    auto* shuttle = w->addComponent<RandomWalk>();
    // Five points are given though only the first two may be used, so a walker touring the whole
    // list would show up in the index sequence below.
    for (auto* p : points) shuttle->walkingPoints.emplace_back(p);

    step(60);
    EXPECT_TRUE(shuttle->DontStart) << "no level set-up record yet";
    EXPECT_LT(glm::distance(w->transform().position(), glm::vec3(-10, 0, -10)), 0.3f);

    // The record's presence in the scene is what releases the walker: nothing else changes between
    // the two checks.
    scene->createObject("Level")->addComponent<RovLevelParameters>();
    step(2);
    EXPECT_FALSE(shuttle->DontStart);
    EXPECT_LT(glm::distance(w->transform().position(), glm::vec3(0, 0, 0)), 0.3f) << "placed on point 0";
    EXPECT_TRUE(shuttle->anim->getBool("walk")) << "set once, from the remaining distance at the start";

    std::vector<int> seen = indexSequence(shuttle->index, 20.0);
    // Five entries, 1 0 1 0 1, cover four turnarounds; without this minimum an empty sequence
    // would pass the loop.
    ASSERT_GE(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i % 2 == 0 ? 1 : 0) << "step " << i;
}
