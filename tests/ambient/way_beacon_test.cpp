// Finding the way: the beacon stands over its target and hides with it; the arrow by the
// character's feet points at the target, lies where the camera sees it past the character's
// figure, and hides when it is near or gone.
#include "ambient/way_beacon.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "support/frames.h"

namespace {

class WayFindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The beacon casts against the world; nothing is drawn.
        platform::installPhysics(engine);
        beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
        arrow = scene.createObject("Arrow")->addComponent<WayArrow>();
        target->transform().setPosition({10, 0, 20});
        walker->transform().setPosition({10, 0, 0});
        WayArrow::follow(walker);
    }
    void step(int frames = 1) {
        runFrames(engine, frames);
    }
    // What is drawn: every mesh renderer of the object enabled, or none.
    static bool drawn(platform::SceneObject& o) {
        bool any = false, all = true;
        for (auto* r : o.getComponents<platform::MeshRenderer>()) {
            any = true;
            all = all && r->enabled();
        }
        return any && all;
    }
    glm::vec3 arrowForward() { return arrow->transform().rotation() * glm::vec3(0, 0, 1); }

    platform::Engine engine;
    platform::Scene& scene = engine.scenes().createEmpty("Way");
    platform::SceneObject* target = scene.createObject("Target");
    platform::SceneObject* walker = scene.createObject("Walker");
    WayBeacon* beacon = nullptr;
    WayArrow* arrow = nullptr;
};

TEST_F(WayFindingTest, NothingShowsWithoutATarget) {
    step(3);
    EXPECT_FALSE(drawn(beacon->object()));
    EXPECT_FALSE(drawn(arrow->object()));
}

TEST_F(WayFindingTest, BeaconStandsOverItsTargetAsItMovesAndHidesWithIt) {
    WayBeacon::show(target);
    step();
    ASSERT_TRUE(drawn(beacon->object()));
    glm::vec3 at = beacon->transform().position();
    EXPECT_NEAR(at.x, 10, 1e-4);
    EXPECT_NEAR(at.z, 20, 1e-4);
    EXPECT_NEAR(at.y, beacon->height, 0.3);

    target->transform().setPosition({-4, 1, 30});  // a vehicle being driven, a cart item
    step();
    at = beacon->transform().position();
    EXPECT_NEAR(at.x, -4, 1e-4);
    EXPECT_NEAR(at.z, 30, 1e-4);

    // Paused, the way stays lit and still follows.
    engine.clock().setTimeScale(0);
    target->transform().setPosition({5, 0, 5});
    step();
    EXPECT_TRUE(drawn(beacon->object()));
    EXPECT_NEAR(beacon->transform().position().x, 5, 1e-4);
    engine.clock().setTimeScale(1);

    target->setActive(false);  // the stop was taken, the marker belongs to a level not played
    step();
    EXPECT_FALSE(drawn(beacon->object()));
    target->setActive(true);
    step();
    EXPECT_TRUE(drawn(beacon->object()));

    WayBeacon::clear();
    step();
    EXPECT_FALSE(drawn(beacon->object()));
    EXPECT_FALSE(drawn(arrow->object()));
}

TEST_F(WayFindingTest, ArrowLiesByTheCharacterPointingAtTheTarget) {
    struct Case {
        glm::vec3 targetAt;
        bool shown;
    };
    const Case cases[] = {
        {{10, 0, 20}, true},   // straight ahead (+z)
        {{-10, 3, 0}, true},   // to the left and above: the arrow stays flat
        {{10, 0, -30}, true},  // behind
        {{12, 0, 3}, false},   // within the hide distance: the beacon is in plain sight
    };
    WayBeacon::show(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target at " << c.targetAt.x << ", " << c.targetAt.z);
        target->transform().setPosition(c.targetAt);
        step();
        ASSERT_EQ(drawn(arrow->object()), c.shown);
        if (!c.shown) continue;
        glm::vec3 want = c.targetAt - walker->transform().position();
        want.y = 0;
        want = glm::normalize(want);
        EXPECT_GT(glm::dot(arrowForward(), want), 0.999f);
        const glm::vec3 offset = arrow->transform().position() - walker->transform().position();
        EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), arrow->radius, 1e-3);
        EXPECT_NEAR(offset.y, arrow->lift, 1e-4);
    }
}

// Seen from the walking camera behind and above, an arrow laid straight on lies behind the
// walker's own figure (and the cart it pushes): it moves out to the side until the camera sees it
// past the figure, still pointing the way; a way across the view leaves it where it lies.
TEST_F(WayFindingTest, ArrowLiesWhereTheCameraSeesItPastTheWalkersFigure) {
    auto* capsule = walker->addComponent<platform::CharacterMover>();
    capsule->setCentre({0, 0.98f, 0});
    capsule->setRadius(0.3f);
    capsule->setHeight(1.8f);
    platform::SceneObject* eye = scene.createObject("Camera");
    eye->addComponent<platform::Camera>();
    eye->transform().setPosition({10, 3.6f, -6.5f});
    eye->transform().setEulerDegrees({20, 0, 0});
    struct Case {
        const char* what;
        glm::vec3 targetAt;
        float capsuleAhead, capsuleRadius;  // the cart moves the capsule forward and widens it
        bool moved;
    };
    const Case cases[] = {
        {"straight on, walking", {10, 0, 20}, 0.0f, 0.3f, true},
        {"straight on, pushing a cart", {10, 0, 20}, 0.78f, 0.52f, true},
        {"a little off straight", {12, 0, 20}, 0.78f, 0.52f, true},
        {"across the view", {30, 0, 0}, 0.0f, 0.3f, false},
    };
    WayBeacon::show(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target->transform().setPosition(c.targetAt);
        const glm::vec3 way = glm::normalize(c.targetAt - walker->transform().position());
        walker->transform().setEulerDegrees({0, glm::degrees(std::atan2(way.x, way.z)), 0});
        capsule->setCentre({0, 0.98f, c.capsuleAhead});
        capsule->setRadius(c.capsuleRadius);
        step(2);
        ASSERT_TRUE(drawn(arrow->object()));
        EXPECT_GT(glm::dot(arrowForward(), way), 0.999f) << "it still points the way";
        const glm::vec3 at = arrow->transform().position(), laid = walker->transform().position() + way * arrow->radius;
        EXPECT_EQ(glm::distance(glm::vec2(at.x, at.z), glm::vec2(laid.x, laid.z)) > 0.05f, c.moved);
        // The camera's line of sight to the arrow's middle and to both its sides misses the figure.
        const glm::vec3 side = glm::normalize(glm::cross(way, glm::vec3(0, 1, 0))) * 0.42f;
        for (glm::vec3 spot : {at, at + side, at - side}) {
            const glm::vec3 from = eye->transform().position(), to = spot - from;
            platform::RaycastHit hit;
            EXPECT_FALSE(platform::Physics::raycast(from, glm::normalize(to), hit, glm::length(to) - 0.02f))
                << "the figure hides the arrow";
        }
    }
}

TEST_F(WayFindingTest, ArrowGoesWithWhoeverIsFollowed) {
    platform::SceneObject* car = scene.createObject("Car");
    car->transform().setPosition({40, 0, 20});
    WayBeacon::show(target);
    WayArrow::follow(car);  // the character boarded
    walker->setActive(false);
    step();
    ASSERT_TRUE(drawn(arrow->object()));
    EXPECT_NEAR(glm::length(arrow->transform().position() - car->transform().position() - glm::vec3(0, arrow->lift, 0)),
                arrow->radius, 1e-3);
    EXPECT_GT(glm::dot(arrowForward(), glm::vec3(-1, 0, 0)), 0.999f);

    WayArrow::follow(walker);  // an inactive character shows no arrow
    step();
    EXPECT_FALSE(drawn(arrow->object()));
}

TEST_F(WayFindingTest, AtTheWheelTheArrowLiesOnTheRoadAheadOfTheVehicle) {
    // A motorbike's origin sits below the road it stands on: laid by the origin the arrow was buried.
    platform::SceneObject* road = scene.createObject("Road");
    road->transform().setPosition({0, -0.5f, 0});
    road->addComponent<platform::BoxCollider>()->setSize({200, 1, 200});
    platform::SceneObject* bike = scene.createObject("Bike");
    bike->transform().setPosition({0, -0.2f, 0});
    bike->transform().setEulerDegrees({0, 90, 0});  // heading east (+x)
    target->transform().setPosition({0, 0, 40});    // to the north
    WayBeacon::show(target);
    WayArrow::follow(bike, true);
    step(2);
    ASSERT_TRUE(drawn(arrow->object()));
    const glm::vec3 at = arrow->transform().position();
    EXPECT_NEAR(at.y, arrow->lift, 1e-3) << "on the road, not at the bike's origin";
    EXPECT_NEAR(at.x, arrow->ridingRadius, 1e-3) << "ahead of the bike, clear of its body";
    EXPECT_NEAR(at.z, 0, 1e-3);
    const glm::vec3 want = glm::normalize(glm::vec3(-arrow->ridingRadius, 0, 40));
    EXPECT_GT(glm::dot(arrowForward(), want), 0.999f);
}

}  // namespace
