// Worlds follow scenes: a scene's physics goes with it, survivors take theirs along, and the
// engine can be torn down with bodies still in play.
#include "physics_fixture.h"

#include "platform/cameras/cameras.h"

#include "platform/base/log.h"
#include "platform/io/io.h"

namespace physics_test {
namespace {

// Casts along the same +z line before and after a load, so the name of the nearest hit tells which
// colliders the current world holds. The ball sits at x 5, clear of that line.
TEST_F(PhysicsTest, WorldsComeAndGoWithScenes) {
    box("Stays", {0, 0, 5}, {1, 1, 1})->object().surviveLoads();
    box("Goes", {0, 0, 3}, {1, 1, 1});
    Rigidbody* survivor = body(box("Ball", {5, 5, 0}, {1, 1, 1}));
    survivor->object().surviveLoads();
    RaycastHit hit;
    // Goes has its front face at z 2.5 and Stays at z 4.5, so the nearer box answers.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Goes");

    // The builder must be set before loadNow, which runs it to fill the new scene. It ignores the
    // scene name it is given.
    engine.scenes().setBuilder([](std::string_view, Scene& next) {
        SceneObject* wall = next.createObject("Wall");
        wall->transform().setPosition({0, 0, 2});
        wall->addComponent<BoxCollider>()->setSize({1, 1, 1});
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("Next"));
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Wall") << "the new scene has its own world";
    // The wall spans z 1.5 to 2.5, so a ray starting at 2.6 is already past it and can reach the
    // survivor's face at 4.5.
    ASSERT_TRUE(Physics::raycast({0, 0, 2.6f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name(), "Stays") << "the old scene's box went with it; the survivor stayed";
    // Read after the load, so only falling done in the new scene counts. There is no floor to stop
    // the ball.
    float y = survivor->object().transform().position().y;
    steps(10);
    EXPECT_LT(survivor->object().transform().position().y, y) << "the surviving body still falls";
}

TEST_F(PhysicsTest, SceneFilesSetUpBodiesCarsAndCameras) {
    // The scene text names its components by type, so both sets are registered before it is built.
    registerPhysicsComponents(componentTypes());
    registerCameraComponents(componentTypes());
    // The floor's top is at y 0. The camera finds its target by the id "car", while the wheels are
    // given as name paths such as Car/FL.
    const char* text = R"({ "objects": [
      { "name": "Floor", "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [40, 1, 40], "dynamicFriction": 0.8 } ] },
      { "name": "Crate", "position": [0, 3, 0], "layer": 4,
        "components": [ { "type": "SphereCollider", "radius": 0.25, "bounciness": 0.5 },
                        { "type": "Rigidbody", "mass": 3, "velocity": [1, 0, 0], "freezeRotationY": true } ] },
      { "id": "car", "name": "Car", "position": [5, 0.8, 0],
        "components": [ { "type": "BoxCollider", "size": [1.8, 0.5, 4] },
                        { "type": "Rigidbody", "mass": 1200, "centreOfMass": [0, -0.3, 0] },
                        { "type": "CarController", "canControl": false, "drive": 2,
                          "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"] } ],
        "children": [ { "name": "FL", "position": [-0.8, -0.45, 1.4] }, { "name": "FR", "position": [0.8, -0.45, 1.4] },
                      { "name": "RL", "position": [-0.8, -0.45, -1.4] }, { "name": "RR", "position": [0.8, -0.45, -1.4] } ] },
      { "name": "Eye", "components": [ { "type": "VehicleFollowCamera", "target": "#car", "distance": 8 } ] },
      { "name": "Walker", "position": [-5, 0.08, 0],
        "components": [ { "type": "CharacterMover", "centre": [0, 1, 0], "slopeLimit": 40 } ] }
    ] })";
    engine.scenes().setBuilder(
        [&](std::string_view, Scene& next) { return buildSceneFromText(text, "test", next, {}); });
    ASSERT_TRUE(engine.scenes().loadNow("FromFile"));
    // 60 steps make 1.2 s. The crate's 2.75 m drop takes about 0.75 s, and the rest lets its
    // bounces die down.
    steps(60);
    SceneObject* crate = engine.scenes().find("Crate");
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.05f) << "fell and rests on the floor";
    EXPECT_GT(crate->transform().position().x, 0.2f) << "with the speed it was given";
    auto* car = engine.scenes().find("Car")->getComponent<CarController>();
    EXPECT_TRUE(car->ready());
    // The text gives drive as the number 2, which must arrive as this enumerator.
    EXPECT_EQ(car->drive, CarController::Drive::All);
    // The car stays near z 0, so a follow distance of 8 puts the camera at z -8.
    EXPECT_NEAR(engine.scenes().find("Eye")->transform().position().z, -8.0f, 0.1f);
    RaycastHit hit;
    // The floor also lies under x -5, so hitting Walker first shows that the mover's own shape
    // answers casts.
    ASSERT_TRUE(Physics::raycast({-5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object->name(), "Walker");
}

// A plain TEST without the fixture, because the fixture installs physics on its engine. Adding a
// collider and casting must still work, with the cast reporting no hit.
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
