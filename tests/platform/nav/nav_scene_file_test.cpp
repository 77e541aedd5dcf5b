// A scene file that names navigation components: the mesh is built as it loads, the agent walks.
#include <glm/geometric.hpp>

#include "platform/io/io.h"
#include "platform/nav/nav_test_scene.h"

using namespace platform;
using navtest::NavFixture;

TEST_F(NavFixture, SceneFilesNameSourcesAndAgents) {
    registerNavComponents(componentTypes());
    engine.scenes().setBuilder([](std::string_view, Scene& s) {
        // The walker wakes before the pillar: it waits for the mesh of the whole scene.
        return buildSceneFromText(R"({ "objects": [
          { "name": "Floor", "components": [ { "type": "NavMeshSource", "shape": 1, "size": [12, 0, 12] } ] },
          { "name": "Walker", "position": [-4, 0, 0],
            "components": [ { "type": "NavAgent", "speed": 2.0, "stoppingDistance": 0.5 } ] },
          { "name": "Pillar", "position": [0, 1, 0],
            "components": [ { "type": "NavMeshSource", "size": [2, 2, 2], "walkable": false } ] }
        ] })",
                                  "nav.json", s, {});
    });
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    EXPECT_TRUE(nav->lastBuild().built);
    int cached = 0;
    for (auto& entry : std::filesystem::directory_iterator(cacheDir)) cached += entry.is_regular_file();
    EXPECT_EQ(cached, 1) << "one build for the loaded scene, none for half of it";
    auto* agent = engine.scenes().find("Walker")->getComponent<NavAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->callOperation("setDestinationTo", {Value(engine.scenes().find("Floor"))}));
    step(60 * 4);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(0, 0, 0)), 2.0f) << "as near as the pillar allows";
}
