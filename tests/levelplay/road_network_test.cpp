// The town's roads as the world lays them out: the way along them between two places, and a
// street list with a mistake in it.
#include "levelplay/road_network.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

bool passes(const std::vector<glm::vec2>& route, glm::vec2 p) {
    for (glm::vec2 c : route)
        if (glm::distance(c, p) < 0.6f) return true;
    return false;
}

TEST(RoadNetwork, TheWorldsRoadsRunThroughTheJunctionsOfItsStreets) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGameWithDataFolder(engine, temp);
    engine.scenes().setBuilder([](std::string_view, platform::Scene& scene) {
        return platform::buildSceneFromText(R"({"objects": [{"template": "world", "id": "world"}]})", "roads fixture",
                                            scene, platform::templatesInFolder(assetsFolder() + "/templates"));
    });
    ASSERT_TRUE(engine.scenes().loadNow("Roads"));
    const RoadMap& roads = RoadNetwork::current();
    ASSERT_FALSE(roads.empty()) << "World/Roads carries the town's streets";

    // From the kerb at home to the parking aisle: up Main Street, along Mall Road, into the driveway.
    std::vector<glm::vec2> route = roads.route({-2.5f, -130.0f}, {50.0f, 74.0f});
    ASSERT_GE(route.size(), 5u);
    EXPECT_TRUE(passes(route, {0, 50}));   // Main Street meets Mall Road
    EXPECT_TRUE(passes(route, {50, 50}));  // the turn into the driveway
    EXPECT_TRUE(passes(route, {50, 63}));  // the driveway's end
    EXPECT_FALSE(passes(route, {0, 58})) << "not by the plaza";
    EXPECT_NEAR(route.back().x, 50.0f, 1e-4f);
    // Two points on one street: no junction in between.
    for (glm::vec2 c : roads.route({0.0f, -60.0f}, {0.0f, -30.0f})) EXPECT_NEAR(c.x, 0.0f, 1e-4f);
    // Every lane point of the world lies on a street (the rescue puts vehicles there).
    platform::SceneObject* lanes = engine.scenes().find("World/RoadPoints");
    ASSERT_NE(lanes, nullptr);
    for (int i = 0; i < lanes->childCount(); ++i) {
        const glm::vec3 p = lanes->child(i)->transform().position();
        const std::string name = lanes->child(i)->name();
        if (name.rfind("Walkway", 0) == 0 || name.rfind("BuggyLane", 0) == 0) continue;  // the mall's floor
        EXPECT_LT(roads.distanceToRoad({p.x, p.z}), 3.0f) << name;
    }
}

TEST(RoadNetwork, AStreetNamingNoKnownJunctionIsLeftOut) {
    platform::Engine engine;
    platform::Scene& scene = engine.scenes().createEmpty("Streets");
    auto* network = scene.createObject("Roads")->addComponent<RoadNetwork>();
    network->junctionNames = {"A", "B", "C"};
    network->junctions = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
    network->streets = {"A-B", "B-Nowhere", "C", "C-C", "B-C"};
    network->rebuild();
    // Only A-B and B-C stand: from A's street to C's the way turns at B.
    const std::vector<glm::vec2> route = network->map().route({0, 10}, {90, 100});
    EXPECT_TRUE(passes(route, {0, 100}));
    EXPECT_NEAR(network->map().distanceToRoad({50, 50}), 50.0f, 1e-3f);
}

}  // namespace
