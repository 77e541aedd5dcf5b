// Worlds follow scenes: a scene's physics goes with it, survivors take theirs along, and the
// engine can be torn down with bodies still in play.
#include "physics_fixture.h"

#include "platform/app/log.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, WorldsComeAndGoWithScenes) {
    box("Stays", {0, 0, 5}, {1, 1, 1})->object().surviveLoads();
    box("Goes", {0, 0, 3}, {1, 1, 1});
    Rigidbody* survivor = body(box("Ball", {5, 5, 0}, {1, 1, 1}));
    survivor->object().surviveLoads();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Goes");

    engine.scenes().setBuilder([](std::string_view, Scene& next) {
        SceneObject* wall = next.createObject("Wall");
        wall->transform().setPosition({0, 0, 2});
        wall->addComponent<BoxCollider>()->size = {1, 1, 1};
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("Next"));
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Wall") << "the new scene has its own world";
    ASSERT_TRUE(Physics::raycast({0, 0, 2.6f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Stays") << "the old scene's box went with it; the survivor stayed";
    float y = survivor->object().transform().position().y;
    steps(10);
    EXPECT_LT(survivor->object().transform().position().y, y) << "the surviving body still falls";
}

TEST(PhysicsWithoutSystem, CollidersDoNothing) {
    LogCapture log;  // the first such collider logs why
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Bare");
    scene.createObject("Box")->addComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0, -5}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace physics_test
