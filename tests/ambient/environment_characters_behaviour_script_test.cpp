// The main walker: placement on point 0, the route order, kinds, missing routes and animation stops.
#include "ambient/environment_characters_behaviour_script.h"

#include "ambient/walkers_fixture.h"
#include "platform/base/log.h"

using Walker = EnvironmentCharactersBehaviourScript;
using platform::SceneObject;

namespace {
class EnvironmentWalkerTest : public WalkersFixture {
protected:
    // A route holder with one route (child 0) of the given points.
    Walker* patroller(const std::vector<glm::vec3>& route, Walker::PlayerType kind = Walker::PlayerType::type1) {
        SceneObject* holder = scene->createObject("Routes");
        markers(route, scene->createObject("Route0", holder));
        SceneObject* w = walker({-12, 0, -12});
        auto* behaviour = w->addComponent<Walker>();
        behaviour->pointz = holder;
        behaviour->charNo = 0;
        behaviour->currentType = kind;
        return behaviour;
    }
    glm::vec3 where(Walker* w) { return w->transform().position(); }
};
}  // namespace

TEST_F(EnvironmentWalkerTest, WalksTheRouteFromPointOneRoundToZeroAndOnAgain) {
    const std::vector<glm::vec3> route{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}};
    Walker* w = patroller(route);
    EXPECT_TRUE(w->DontStart) << "idle until the start routine has run";
    step(3);
    EXPECT_FALSE(w->DontStart);
    EXPECT_EQ(w->walkingPoints.size(), 4u);
    EXPECT_LT(glm::distance(where(w), route[0]), 0.3f) << "placed on point 0, not walked there";
    std::vector<int> seen = indexSequence(w->index, 20.0);
    ASSERT_GE(seen.size(), 9u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], int((i + 1) % 4)) << "leg " << i;
}

TEST_F(EnvironmentWalkerTest, StandingWalkerNeverStarts) {
    Walker* w = patroller({{0, 0, 0}, {6, 0, 0}}, Walker::PlayerType::type2);
    step(120);
    EXPECT_TRUE(w->DontStart);
    EXPECT_TRUE(w->walkingPoints.empty());
    EXPECT_LT(glm::distance(where(w), glm::vec3(-12, 0, -12)), 0.3f);
    EXPECT_TRUE(w->agent) << "its agent and animator are still looked up";
}

TEST_F(EnvironmentWalkerTest, MissingRouteIsLoggedAndTheWalkerStays) {
    Walker* w = patroller({{0, 0, 0}, {6, 0, 0}});
    w->charNo = 3;
    platform::LogCapture log;
    step(120);
    EXPECT_TRUE(log.contains("not found!"));
    EXPECT_TRUE(w->walkingPoints.empty());
    EXPECT_LT(glm::distance(where(w), glm::vec3(-12, 0, -12)), 0.3f);
}

TEST_F(EnvironmentWalkerTest, PointHighAboveTheMeshIsNeverReached) {
    // Reaching is measured between origins in three dimensions.
    Walker* w = patroller({{0, 0, 0}, {5, 1.5f, 0}, {0, 0, 5}});
    step(60 * 8);
    EXPECT_EQ(w->index, 1);
    EXPECT_LT(glm::distance(where(w), glm::vec3(5, 0, 0)), 0.5f) << "it stands under the point";
}

TEST_F(EnvironmentWalkerTest, DestroyedRoutePointStopsTheSteering) {
    Walker* w = patroller({{0, 0, 0}, {10, 0, 0}});
    step(30);
    w->walkingPoints[1]->destroy();
    step(60 * 6);
    EXPECT_EQ(w->index, 1);
}

TEST_F(EnvironmentWalkerTest, OnlyTheThirdKindStopsInAnimationVolumes) {
    struct Case {
        Walker::PlayerType kind;
        const char* volumeTag;
        bool stops;
    };
    const Case cases[] = {{Walker::PlayerType::type3, "PlayAnimation", true},
                          {Walker::PlayerType::type3, "Untagged", false},
                          {Walker::PlayerType::type1, "PlayAnimation", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(int(c.kind)) + " in " + c.volumeTag);
        scene = &engine.scenes().createEmpty("Walkers");
        SetUpFloorOnly();
        // A volume across the way from point 0 to point 1, 5 m along.
        SceneObject* volume = scene->createObject("Volume");
        volume->setTag(c.volumeTag);
        volume->transform().setPosition({5, 1, 0});
        auto* box = volume->addComponent<platform::BoxCollider>();
        box->setSize({1, 2, 4});
        box->setTrigger(true);
        Walker* w = patroller({{0, 0, 0}, {10, 0, 0}}, c.kind);
        w->thirdAnimation = Walker::AnimationName::talking;

        std::vector<int> seen = indexSequence(w->index, 10.0);
        EXPECT_EQ(w->anim->currentState() == "talking", c.stops);
        EXPECT_EQ(w->agent->speed == 0.0f, c.stops);
        if (c.stops) {
            EXPECT_LT(std::abs(where(w).x - 5.0f), 1.0f) << "stopped where it met the volume";
            EXPECT_EQ(seen, std::vector<int>{1}) << "still heading for point 1";
        } else {
            EXPECT_GE(seen.size(), 3u) << "walked through, on to point 1 and back to 0";
        }
    }
}

// A shopper standing on the player's way steps off it as the player comes, then stands and plays
// its standing animation again; one the player passes wide of stays where it is.
TEST_F(EnvironmentWalkerTest, StandingShopperStepsOffThePlayersWay) {
    struct Case {
        const char* what;
        float lineX;  // the player walks north along this x; the shopper stands at x = 0
        bool steps;
    };
    for (const Case& c : {Case{"on the way", 0.3f, true}, Case{"wide of it", 3.0f, false}}) {
        SCOPED_TRACE(c.what);
        scene = &engine.scenes().createEmpty("Walkers");
        SetUpFloorOnly();
        SceneObject* w = walker({0, 0, 4});
        auto* shopper = w->addComponent<Walker>();
        shopper->currentType = Walker::PlayerType::type2;
        shopper->thirdAnimation = Walker::AnimationName::talking;
        SceneObject* player = scene->createObject("Player");
        player->setTag("Player");
        player->transform().setPosition({c.lineX, 0, -6});
        step(30);
        const float before = where(shopper).x;
        float nearest = 100.0f;
        run(10.0, [&] {
            glm::vec3 at = player->transform().position();
            if (at.z < 10.0f) player->transform().setPosition(at + glm::vec3(0, 0, 1.4f * float(kFrame)));
            // Across the line while the player (cart 1 m ahead) is level with the shopper.
            const glm::vec3 p = player->transform().position(), s = where(shopper);
            if (std::abs(p.z + 0.5f - s.z) < 1.0f) nearest = std::min(nearest, std::abs(s.x - p.x));
        });
        if (c.steps) {
            EXPECT_LT(where(shopper).x, -0.9f) << "stepped away from the line, on the side it stood";
            EXPECT_GT(nearest, 0.9f) << "the player's body and cart pass clear";
            EXPECT_EQ(shopper->anim->currentState(), "talking");
            EXPECT_EQ(shopper->agent->speed, 0.0f) << "stands again";
        } else {
            EXPECT_NEAR(where(shopper).x, before, 0.05f);
        }
    }
}

// A walker told to wait at its points (at a kerb) stands there that long, idle, then walks on.
TEST_F(EnvironmentWalkerTest, WaitsAtEachPointBeforeHeadingOn) {
    Walker* w = patroller({{0, 0, 0}, {6, 0, 0}});
    w->waitAtPoints = 3.0f;
    double reachedAt = -1.0, leftAt = -1.0, t = 0.0;
    glm::vec3 stoodAt(0.0f);
    run(12.0, [&] {
        t += kFrame;
        if (reachedAt < 0.0 && w->index == 0) {
            reachedAt = t;
            EXPECT_EQ(w->anim->currentState(), "idle");
        }
        // Braking to a stand takes a moment: where it stands is taken half a second in.
        if (reachedAt >= 0.0 && t - reachedAt < 0.5) stoodAt = where(w);
        if (reachedAt >= 0.0 && leftAt < 0.0 && t - reachedAt > 0.5 && glm::distance(where(w), stoodAt) > 0.3f)
            leftAt = t;
    });
    ASSERT_GE(reachedAt, 0.0) << "never reached point 1";
    ASSERT_GE(leftAt, 0.0) << "never walked on";
    EXPECT_NEAR(leftAt - reachedAt, 3.0, 0.4);
    EXPECT_LT(glm::distance(stoodAt, glm::vec3(6, 0, 0)), 1.0f);
}
