// The shipped "Sandbox" practice scene: a minute of play in which every kind of walker does its job.
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "ambient/random_walk.h"
#include "ambient/walking_around.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

using Walker = EnvironmentCharactersBehaviourScript;
using platform::SceneObject;

namespace {
class SandboxSceneTest : public ::testing::Test {
protected:
    void SetUp() override { setUpHeadlessGameWithDataFolder(engine, temp); }
    SceneObject* find(const char* path) { return engine.scenes().find(path); }

    // Declared before the engine, so it is destroyed after it: the folder outlives the engine that
    // was set up on it.
    TempFolder temp;
    platform::Engine engine;
};
}  // namespace

TEST_F(SandboxSceneTest, AMinuteOfWalkersOnTheirRoutesWithoutAnError) {
    // Capturing starts before the load, so errors logged while the scene is built count as well.
    platform::LogCapture log;
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    std::vector<Walker*> walkers = engine.scenes().findComponents<Walker>();
    ASSERT_EQ(walkers.size(), 30u);

    // A leg is counted when a walker's index changes from one frame to the next, not by measuring
    // its position.
    std::map<Walker*, int> legs;  // route points reached per walker
    std::map<Walker*, int> lastIndex;
    std::set<int> shuttleIndices;
    // Filled from walkers[0] and walkers[1], so the test depends on the order in which
    // findComponents returns the walkers.
    float highest[2] = {0.0f, 0.0f};  // the ramp and the steps walkers
    auto* shuttle = find("Walkers/Shuttle0")->getComponent<RandomWalk>();
    auto* around = find("Walkers/Around0")->getComponent<WalkingAround>();
    // The index is read before the first frame, so the starting value is not itself taken for a
    // switch.
    int aroundSwitches = 0, aroundIndex = around->index;
    // 3600 frames of 1/60 s make the minute.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.frame(1.0 / 60.0);
        for (Walker* w : walkers) {
            // The count check keeps the first frame from scoring: operator[] would create a 0 for
            // an unseen walker, and one that starts on another index would gain a leg it never
            // walked.
            if (lastIndex.count(w) && lastIndex[w] != w->index) ++legs[w];
            lastIndex[w] = w->index;
        }
        shuttleIndices.insert(shuttle->index);
        if (around->index != aroundIndex) ++aroundSwitches;
        aroundIndex = around->index;
        for (int i = 0; i < 2; ++i)
            highest[i] = std::max(highest[i], walkers[std::size_t(i)]->transform().position().y);
    }

    int patrolling = 0, stopping = 0;
    for (Walker* w : walkers) {
        SCOPED_TRACE(w->object().name());
        // These walkers are held by DontStart for the whole minute, so the route and animation
        // checks do not apply. The totals imply 6 of them: 30 less 12 patrolling and 12 stopping.
        if (w->currentType == Walker::PlayerType::type2) {
            EXPECT_TRUE(w->DontStart);
            continue;
        }
        EXPECT_FALSE(w->DontStart);
        if (w->currentType == Walker::PlayerType::type3) {
            ++stopping;
            EXPECT_EQ(w->anim->currentState(), Walker::stateName(w->thirdAnimation)) << "stopped in a volume";
            EXPECT_EQ(w->agent->speed, 0.0f);
        } else {
            ++patrolling;
            // A walker that never changed its index has no entry yet; operator[] then yields 0 and
            // the check fails as it should.
            EXPECT_GE(legs[w], 2) << "walks its route, through the volume on walker 2's";
        }
    }
    EXPECT_EQ(patrolling, 12);
    EXPECT_EQ(stopping, 12);
    EXPECT_GT(highest[0], 1.8f) << "up the ramp onto the platform";
    EXPECT_GT(highest[1], 1.8f) << "up the steps onto the platform";
    // Comparing the whole set proves two things at once: both points were targeted, and no other
    // index turned up in any frame.
    EXPECT_EQ(shuttleIndices, (std::set<int>{0, 1}));
    EXPECT_GE(aroundSwitches, 4);
    EXPECT_LT(glm::distance(find("Walkers/Goer")->transform().position(), glm::vec3(20, 2, 20)), 0.5f);
    for (int i = 0; i < 6; ++i) {
        SceneObject* stander = find(("Walkers/Stander" + std::to_string(i)).c_str());
        SceneObject* spot = find(("StandSpots/Spot" + std::to_string(i)).c_str());
        EXPECT_LT(glm::distance(stander->transform().position(), spot->transform().position()), 0.3f)
            << "placed on its spot";
    }
    // back() on an empty list would be undefined, hence the check. The text shown is the last line
    // captured, which need not be the error itself.
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

TEST_F(SandboxSceneTest, VehiclesStandTheRagdollFallsWhenReleasedAndTheCharacterWalksOnTheStick) {
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    // The cast drops a fraction of a frame; the durations used here are whole frames, such as 2.5
    // s = 150.
    auto frames = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) engine.frame(1.0 / 60.0);
    };
    SceneObject* car = find("Car");
    SceneObject* bike = find("Motorbike");
    SceneObject* head = find("Ragdoll/Hips/Spine/Head");
    SceneObject* hero = find("Hero");
    ASSERT_TRUE(car && bike && head && hero);
    // Taken before the first frame, so the drift measured at the end covers all 8 simulated
    // seconds, including the settling after the load.
    const glm::vec3 carStart = car->transform().position(), bikeStart = bike->transform().position();

    frames(2.5);
    EXPECT_GT(head->transform().position().y, 1.5f) << "frozen until the release at 3 s";
    // This brings the total to 6 s, which leaves the ragdoll 3 s to fall after its release.
    frames(3.5);
    EXPECT_LT(head->transform().position().y, 0.8f) << "fallen";

    const glm::vec3 heroStart = hero->transform().position();
    // The override holds the stick forward until it is cleared, so 2 s at 1.5 m/s should give 3 m.
    platform::input().setAxisOverride("Vertical", 1.0f);
    frames(2.0);
    platform::input().clearAxisOverride("Vertical");
    const glm::vec3 walked = hero->transform().position() - heroStart;
    EXPECT_NEAR(walked.z, 3.0f, 0.3f) << "1.5 m/s away from the camera";
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.02f) << "feet on the floor: the capsule keeps its skin";

    for (SceneObject* vehicle : {car, bike}) {
        SCOPED_TRACE(vehicle->name());
        const glm::vec3 start = vehicle == car ? carStart : bikeStart;
        glm::vec3 drift = vehicle->transform().position() - start;
        // Only x and z count, so a vehicle sinking or rising onto its wheels is not taken for
        // rolling away.
        EXPECT_LT(glm::length(glm::vec2(drift.x, drift.z)), 0.3f) << "parked";
        // The y of a unit up vector is the cosine of the tilt: 0.98 allows about 11 degrees.
        EXPECT_GT(vehicle->transform().up().y, 0.98f) << "upright";
    }
}

TEST_F(SandboxSceneTest, TheReleasedRagdollComesToRestAndSleeps) {
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    auto frames = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) engine.frame(1.0 / 60.0);
    };
    SceneObject* ragdoll = find("Ragdoll");
    SceneObject* hips = find("Ragdoll/Hips");
    ASSERT_TRUE(ragdoll && hips);
    frames(33.0);  // released at 3 s: half a minute to fall and settle
    std::vector<platform::Rigidbody*> limbs = ragdoll->getComponentsInChildren<platform::Rigidbody>();
    // Without a minimum the loop below would pass on a ragdoll that has no limbs at all.
    ASSERT_GE(limbs.size(), 10u);
    for (platform::Rigidbody* limb : limbs)
        EXPECT_TRUE(limb->isSleeping()) << limb->object().path() << " is still awake";
    const glm::vec3 settled = hips->transform().position();
    EXPECT_LT(settled.y, 0.5f) << "lying on the floor";
    // Another minute at rest catches slow creep that a single look would miss: the hips may move
    // no more than 5 mm.
    frames(60.0);
    EXPECT_LT(glm::length(hips->transform().position() - settled), 0.005f) << "the ragdoll lies still";
}
