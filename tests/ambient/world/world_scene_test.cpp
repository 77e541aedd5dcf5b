// The world as the game ships it, loaded with "Gameplay": the named places a level hangs its
// markers on can be walked to, and the geometry stops and carries players and cars where they
// expect it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ambient/world/parking_builder.h"
#include "ambient/world/row_builders.h"
#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/system/application.h"
#include "support/temp_folder.h"

using platform::SceneObject;

namespace {

class WorldSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder;
        platform::application().setDataFolder(temp->path());
        LaunchOptions options;
        options.headless = true;
        engine = new platform::Engine;
        setUpEngine(*engine, options);
        ASSERT_TRUE(engine->scenes().loadNow("Gameplay"));
        engine->frame(1.0 / 60.0);
    }
    static void TearDownTestSuite() {
        delete engine;
        delete temp;
    }
    static SceneObject& place(const std::string& path) {
        SceneObject* o = engine->scenes().find("World/Places/" + path);
        if (!o) ADD_FAILURE() << "no place " << path;
        static SceneObject* none = nullptr;
        return o ? *o : *none;
    }
    static platform::NavigationSystem& nav() { return *engine->system<platform::NavigationSystem>(); }
    // Where a ray meets the world, or nothing.
    static std::optional<platform::RaycastHit> ray(glm::vec3 from, glm::vec3 direction, float length = 200.0f) {
        platform::RaycastHit hit;
        if (!platform::Physics::raycast(from, direction, hit, length, platform::kDefaultCastLayers,
                                        platform::TriggerHits::Ignore))
            return std::nullopt;
        return hit;
    }

    static inline TempFolder* temp = nullptr;
    static inline platform::Engine* engine = nullptr;
};

TEST_F(WorldSceneTest, EveryNamedPlaceCanBeWalkedToFromHomeAndFromTheParkingArea) {
    const std::string places[] = {
        "HomeGate",          "MallPlaza",       "MallEntrance",         "MallInside",       "CartPoint",
        "Checkout",          "FoodCourt",       "BuggyStart",           "BuggyGetOut",      "ParkingEntry",
        "ShopStops/Grocery", "ShopStops/Fruit", "ShopStops/Bakery",     "ShopStops/Drinks", "ShopStops/Household",
        "ShopStops/Clothes", "ShopStops/Toys",  "ShopStops/Electronics"};
    for (const char* start : {"HomeGate", "ParkingEntry"}) {
        const glm::vec3 from = place(start).transform().position();
        for (const std::string& p : places) {
            SCOPED_TRACE(std::string(start) + " to " + p);
            const glm::vec3 to = place(p).transform().position();
            const platform::NavPath path = nav().findPath(from, to);
            ASSERT_TRUE(path.found);
            EXPECT_FALSE(path.partial);
            ASSERT_FALSE(path.points.empty());
            EXPECT_LT(glm::length(path.points.back() - to), 0.6f);
        }
    }
}

TEST_F(WorldSceneTest, GroundKerbsWallsAndShelvesAreWherePlayersAndCarsMeetThem) {
    const glm::vec3 down(0, -1, 0), north(0, 0, 1), east(1, 0, 0);
    struct Case {
        const char* what;
        glm::vec3 from, direction;
        bool hits;
        float expect;  // the hit's height (downward rays) or distance (level rays)
    };
    const Case cases[] = {
        {"road carries a car at ground level", {2.5f, 5, -60}, down, true, 0.0f},
        {"pavement is a kerb's height up", {-6.5f, 5, -60}, down, true, 0.15f},
        {"grass beyond the town is solid", {-150, 5, -150}, down, true, 0.0f},
        {"the entrance and the walkway are clear to the food stalls", {0, 1, 58}, north, true, 74.7f},
        {"the glass front stops you beside the doors", {20, 1, 58}, north, true, 6.8f},
        {"shop walls line the walkway", {0, 1, 100}, east, true, 10.0f},
        {"a house stands beside Main Street", {-8, 1, -98}, -east, true, 5.0f},
        {"a parked car fills its bay", {42.75f, 5, 83}, down, true, 1.6f},
        {"a free bay is open ground", {42.75f, 5, 74}, down, true, 0.0f},
        {"the grocery's shelf is two steps from its stop", {-17.5f, 1, 85}, -east, true, 2.0f},
        {"the hall's back wall", {-27, 1, 100}, north, true, 35.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = ray(c.from, c.direction);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        if (c.direction == down) EXPECT_NEAR(hit->point.y, c.expect, 0.05f);
        else EXPECT_NEAR(hit->distance, c.expect, std::max(0.5f, c.expect * 0.1f));
    }
}

TEST_F(WorldSceneTest, ParkingBaysNamedForLevelsAreFreeBaysOfTheParkingArea) {
    SceneObject* area = engine->scenes().find("World/Town/ParkingArea");
    ASSERT_NE(area, nullptr);
    auto* parking = area->getComponent<ParkingBuilder>();
    ASSERT_NE(parking, nullptr);
    SceneObject& bays = place("ParkingBays");
    ASSERT_GT(bays.childCount(), 0);
    for (int i = 0; i < bays.childCount(); ++i) {
        SceneObject* bay = bays.child(i);
        SCOPED_TRACE(bay->name());
        const int index = std::stoi(bay->name().substr(3));
        const glm::vec3 centre = area->transform().transformPoint(parking->bayCentre(index));
        EXPECT_LT(glm::length(centre - bay->transform().position()), 0.01f);
        for (int taken : parking->parkedCars) EXPECT_NE(taken, index);
        // And a car standing there sits on open asphalt.
        const auto hit = ray(centre + glm::vec3(0, 5, 0), {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_LT(hit->point.y, 0.1f);
    }
}

// The walking way keeps out of the walkway's bollards: the buggy's barrier is no wall to a walker,
// but a way laid through a post sends the arrow, and the crowd, into it. The ways cross the rows
// between posts, both out of a shop and into one.
TEST_F(WorldSceneTest, WalkingWaysCrossTheWalkwayBollardsBetweenThePosts) {
    std::vector<glm::vec3> posts;
    for (const char* row : {"Mall/WalkwayBollards/West", "Mall/WalkwayBollards/East"}) {
        SceneObject* o = engine->scenes().find("World/" + std::string(row));
        ASSERT_NE(o, nullptr) << row;
        auto* builder = o->getComponent<BollardRowBuilder>();
        ASSERT_NE(builder, nullptr);
        for (glm::vec3 p : builder->row.positions()) posts.push_back(o->transform().transformPoint(p));
    }
    ASSERT_GT(posts.size(), 40u);
    // Straight in from the walkway to a shop's stop is a gap, not a post: a post in line leaves the
    // way round it on either side equally short, and the way flips from one side to the other.
    for (const char* stop : {"Grocery", "Fruit", "Bakery", "Drinks", "Household", "Clothes", "Toys", "Electronics"}) {
        const glm::vec3 at = place(std::string("ShopStops/") + stop).transform().position();
        for (const glm::vec3& post : posts)
            if (post.x * at.x > 0.0f) EXPECT_GT(std::fabs(post.z - at.z), 0.6f) << stop << "'s stop is behind a post";
    }
    // The flat distance from a post to a leg of the way.
    auto clearance = [](glm::vec3 post, glm::vec3 a, glm::vec3 b) {
        const glm::vec2 p(post.x, post.z), u(a.x, a.z), v(b.x, b.z);
        const glm::vec2 d = v - u;
        const float t = glm::dot(d, d) > 1e-6f ? std::clamp(glm::dot(p - u, d) / glm::dot(d, d), 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (u + d * t));
    };
    struct Way {
        const char* what;
        glm::vec3 from, to;
    };
    const Way ways[] = {
        {"out of the clothes shop to the food court", {13.0f, 0, 94.8f}, {-6.0f, 0, 122.4f}},
        {"out of the fruit shop to the checkout", {-13.0f, 0, 99.0f}, place("Checkout").transform().position()},
        {"from the cart bay into the household shop", place("CartPoint").transform().position(),
         place("ShopStops/Household").transform().position()},
        {"across the walkway from shop to shop", place("ShopStops/Grocery").transform().position(),
         place("ShopStops/Electronics").transform().position()},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        const platform::NavPath path = nav().findPath(w.from, w.to);
        ASSERT_TRUE(path.found);
        EXPECT_FALSE(path.partial);
        for (std::size_t i = 1; i < path.points.size(); ++i)
            for (const glm::vec3& post : posts)
                EXPECT_GT(clearance(post, path.points[i - 1], path.points[i]), 0.3f)
                    << "leg " << i << " passes the post at " << post.x << ", " << post.z;
    }
}

}  // namespace
