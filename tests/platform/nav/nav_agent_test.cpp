// Crowd agents: arriving round an obstacle, stop and resume, warp, enable, and the update flags.
#include <glm/geometric.hpp>

#include "platform/nav/nav_test_scene.h"

using namespace platform;
using navtest::NavFixture;

TEST_F(NavFixture, AgentWalksRoundTheWallAndArrives) {
    NavAgent* agent = addWalker({-5, 0, 0});
    const glm::vec3 goal(5, 0, 0);
    ASSERT_TRUE(agent->setDestination(goal));
    EXPECT_TRUE(agent->pathPending()) << "planned at the next crowd update";
    EXPECT_NEAR(agent->remainingDistance(), 10.0f, 0.1f) << "the straight distance while planning";

    bool crossedWall = false;
    step(2);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 14.0f) << "along the path round the wall";
    for (int i = 0; i < 60 * 15 && glm::distance(agent->transform().position(), goal) > 0.15f; ++i) {
        step();
        crossedWall |= navtest::insideWall(agent->transform().position());
    }
    EXPECT_LT(glm::distance(agent->transform().position(), goal), 0.15f);
    EXPECT_FALSE(crossedWall);
    step(30);
    EXPECT_LT(agent->remainingDistance(), 0.15f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f) << "standing at the goal";
    EXPECT_TRUE(agent->hasPath());
}

// The crowd keeps an agent's steering corners while its corridor holds: they must still be the
// way a fresh path from where it stands goes, round the wall and back again after the goal moves.
TEST_F(NavFixture, SteeringCornersFollowTheWayAsTheAgentWalks) {
    NavAgent* agent = addWalker({-5, 0, 0});
    // The first corner of a fresh path from where the agent stands, and its kept one.
    auto firstCorners = [&](glm::vec3 goal) {
        const glm::vec3 at = agent->nextPosition();
        std::vector<glm::vec3> kept = nav->agentCorners(agent);
        NavPath fresh = nav->findPath(at, goal);
        glm::vec3 freshFirst = goal;
        for (const glm::vec3& p : fresh.points)
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)) > 0.01f) {
                freshFirst = p;
                break;
            }
        return std::pair{kept.empty() ? at : kept.front(), freshFirst};
    };
    // Walks towards `goal` for `frames`, comparing the corners every frame. Passing a corner, the
    // kept one may stay on it for a frame or two after the fresh path has moved on; for longer,
    // or far from any corner, it would steer the agent wrong.
    struct Walked {
        int off = 0, compared = 0, longestOff = 0;
    };
    auto walkComparing = [&](glm::vec3 goal, int frames) {
        Walked w;
        int run = 0;
        for (int i = 0; i < frames && glm::distance(agent->nextPosition(), goal) > 0.3f; ++i) {
            step();
            auto [kept, fresh] = firstCorners(goal);
            ++w.compared;
            run = glm::distance(kept, fresh) > 0.05f ? run + 1 : 0;
            w.off += run > 0;
            w.longestOff = std::max(w.longestOff, run);
        }
        return w;
    };
    const glm::vec3 across(5, 0, 0), back(-5, 0, -3);
    agent->setDestination(across);
    step(2);
    const Walked there = walkComparing(across, 60 * 4);
    ASSERT_GT(agent->nextPosition().x, -0.5f) << "round the wall's end by now";
    // The goal moves behind the wall again: the corners turn round with it in the next update.
    agent->setDestination(back);
    step(2);
    auto [kept, fresh] = firstCorners(back);
    EXPECT_LT(glm::distance(kept, fresh), 0.05f);
    const Walked home = walkComparing(back, 60 * 15);
    EXPECT_LT(glm::distance(agent->nextPosition(), back), 0.3f);
    EXPECT_LE(std::max(there.longestOff, home.longestOff), 3) << "stale for a few frames at most";
    EXPECT_LE(there.off + home.off, (there.compared + home.compared) / 20) << "kept corners nearly always exact";
}

TEST_F(NavFixture, StoppingDistanceHaltsShortOfTheGoal) {
    NavAgent* agent = addWalker({-8, 0, 8});
    agent->stoppingDistance = 2.0f;
    agent->setDestination({-8, 0, -2});
    step(60 * 6);
    float left = glm::distance(agent->transform().position(), glm::vec3(-8, 0, -2));
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 2.2f);
}

TEST_F(NavFixture, StopKeepsThePathAndResumeWalksOn) {
    NavAgent* agent = addWalker({-8, 0, 8});
    const glm::vec3 goal(-8, 0, -8);
    agent->setDestination(goal);
    step(60);
    agent->stop();
    step(30);  // braking
    glm::vec3 held = agent->transform().position();
    step(60);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.02f);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 5.0f);
    agent->resume();
    // Nothing walks while the game is paused.
    engine.clock().setTimeScale(0.0);
    step(30);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.02f);
    engine.clock().setTimeScale(1.0);
    EXPECT_TRUE(walkUntilNear(agent, goal, 0.2f, 10.0));

    // Speed 0 holds the agent the same way (walkers stopped by a trigger).
    agent->setDestination({-8, 0, 8});
    agent->speed = 0.0f;
    held = agent->transform().position();
    step(120);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.02f);

    // Dropping the path leaves the agent standing where it is.
    agent->speed = 3.5f;
    agent->resetPath();
    step(60);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.02f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavFixture, WarpMovesAtOnceAndKeepsTheDestination) {
    NavAgent* agent = addWalker({-8, 0, 8});
    const glm::vec3 goal(-8, 0, -8);
    agent->setDestination(goal);
    step(30);
    ASSERT_TRUE(agent->warp({-8, 1.0f, -4}));
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-8, 0, -4)), 0.15f) << "on the mesh below";
    EXPECT_TRUE(walkUntilNear(agent, goal, 0.2f, 3.0)) << "4 m left after the warp";
    EXPECT_FALSE(agent->warp({50, 0, 50})) << "no mesh there";
}

TEST_F(NavFixture, DisableTakesTheAgentOffAndEnablePlacesItWhereItStands) {
    NavAgent* agent = addWalker({-8, 0, 8});
    agent->setDestination({-8, 0, -8});
    step(10);
    EXPECT_EQ(nav->agentsOnCrowd(), 1);
    agent->setEnabled(false);
    EXPECT_EQ(nav->agentsOnCrowd(), 0);
    EXPECT_FALSE(agent->hasPath());
    {
        LogCapture log;
        EXPECT_FALSE(agent->setDestination({0, 0, 0}));
        EXPECT_TRUE(log.contains("not enabled"));
    }
    // Moved while off the crowd, then back on: it starts from the new spot with no path.
    agent->transform().setPosition({6, 0.5f, 6});
    agent->setEnabled(true);
    EXPECT_EQ(nav->agentsOnCrowd(), 1);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
    EXPECT_FALSE(agent->hasPath());
    step(30);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(6, 0, 6)), 0.01f);

    // Deactivating the object does the same; moving the object by hand warps the agent.
    agent->object().setActive(false);
    EXPECT_EQ(nav->agentsOnCrowd(), 0);
    agent->object().setActive(true);
    agent->setDestination({6, 0, -6});
    step(5);
    agent->transform().setPosition({-6, 0, -6});
    step(1);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-6, 0, -6)), 0.2f);
}

TEST_F(NavFixture, UpdateFlagsSayWhatTheAgentDrives) {
    NavAgent* free = addWalker({-8, 0, 8}, "Free");
    NavAgent* still = addWalker({-6, 0, 8}, "Still");
    NavAgent* tilted = addWalker({-4, 0, 8}, "Tilted");
    still->updatePosition = false;
    still->updateRotation = false;
    tilted->updateUpAxis = false;
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
    tilted->transform().setRotation(tilt);
    const glm::quat stillRotation = still->transform().rotation();
    // All walk towards -z, so they turn half round from facing +z.
    for (NavAgent* a : {free, still, tilted}) a->setDestination(a->transform().position() + glm::vec3(0, 0, -12));
    step(120);

    EXPECT_LT(free->transform().position().z, 5.0f);
    EXPECT_LT(free->transform().forward().z, -0.9f) << "faces where it walks";
    EXPECT_NEAR(free->transform().up().y, 1.0f, 1e-4f);

    EXPECT_NEAR(still->transform().position().z, 8.0f, 1e-4f) << "the object stays";
    EXPECT_LT(still->nextPosition().z, 5.0f) << "the agent walks on";
    EXPECT_GT(std::abs(glm::dot(still->transform().rotation(), stillRotation)), 0.99999f) << "not turned";

    EXPECT_LT(tilted->transform().forward().z, -0.9f);
    EXPECT_NEAR(glm::dot(tilted->transform().up(), glm::vec3(0, 1, 0)), std::cos(glm::radians(10.0f)), 1e-3f)
        << "only the yaw changed; the tilt stays";
}

TEST_F(NavFixture, AgentsEnabledBeforeTheMeshJoinWhenItIsBuilt) {
    NavAgent* agent = addWalker({-8, 0, 8});
    agent->setDestination({-8, 0, 0});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(walkUntilNear(agent, {-8, 0, 0}, 0.2f, 5.0));
}

TEST_F(NavFixture, TheCrowdMakesRoomForEveryAgentBeforeAndAfterTheMeshIsBuilt) {
    NavCrowdSettings small = nav->crowdSettings();
    small.maxAgents = 3;
    nav->setCrowdSettings(small);
    // Five waiting for the mesh (the crowd is made with room for them), then five more on a
    // full crowd, each sent to the far side of the wall.
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) agents.push_back(addWalker({-5, 0, -8.0f + 4.0f * float(i)}));
    for (NavAgent* a : agents) a->setDestination({5, 0, a->transform().position().z});
    step();
    EXPECT_EQ(nav->agentsOnCrowd(), 5);
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        NavAgent* a = addWalker({-7, 0, -8.0f + 4.0f * float(i)});
        a->setDestination({7, 0, -8.0f + 4.0f * float(i)});
        agents.push_back(a);
    }
    EXPECT_EQ(nav->agentsOnCrowd(), 10);
    EXPECT_EQ(log.errorCount(), 0) << "no agent is refused";
    EXPECT_TRUE(log.contains("the crowd grows")) << "growing is worth a line";
    // Everyone, those that joined again as the crowd grew among them, still walks to its goal.
    step(60 * 12);
    for (NavAgent* a : agents) {
        EXPECT_LT(a->remainingDistance(), 0.5f) << a->object().name() << " at " << a->transform().position().x;
        EXPECT_GT(a->transform().position().x, 4.0f);
    }
}

// A slow walker (a shopper's pace) meeting someone who stands on its line, or one walking straight
// at it, goes round them: the push away from a neighbour never balances its walk and holds it.
TEST_F(NavFixture, SlowWalkersGoRoundWhoeverIsOnTheirLine) {
    struct Case {
        const char* name;
        float otherSpeed;  // 0: stands at the middle of the line; else walks the line the other way
    };
    for (const Case& c : {Case{"standing", 0.0f}, Case{"oncoming", 1.4f}}) {
        SCOPED_TRACE(c.name);
        scene = &engine.scenes().createEmpty("NavTest");
        navtest::buildFloorWithWall(*scene);
        LogCapture log;
        NavAgent* walker = addWalker({-8, 0, 8});
        walker->speed = 1.4f;
        walker->radius = 0.35f;
        NavAgent* other = addWalker(c.otherSpeed > 0.0f ? glm::vec3(8, 0, 8) : glm::vec3(0, 0, 8), "Other");
        other->speed = c.otherSpeed;
        other->radius = 0.35f;
        walker->setDestination({8, 0, 8});
        if (c.otherSpeed > 0.0f) other->setDestination({-8, 0, 8});
        // 16 m at 1.4 m/s is 11.4 s; a walker held even a second is logged as having stood still.
        EXPECT_TRUE(walkUntilNear(walker, {8, 0, 8}, 0.5f, 15.0));
        EXPECT_FALSE(log.contains("stood still")) << (log.lines().empty() ? "" : log.lines().back().text);
    }
}
