// The orbit camera: look axes and the mouse turn it within its vertical limit, asked-for offsets
// and lens ease in and go back, and a wall between it and its target brings it in front at once.
#include "platform/cameras/third_person_orbit_camera.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/frames.h"

using namespace platform;

namespace {
// Runs the orbit camera in a real engine with input and physics, and judges it by its angles, lens
// and world position after a number of frames. The fixture places a target with a collider at the
// origin and a camera object that follows it. Tests steer by writing to the axes map, which the
// camera reads through a callback, or by feeding mouse events, and then call frames to let the
// change take effect.
class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The orbit reads the mouse and casts against the world; it draws nothing here.
        installSystems(engine, {.facilities = Facility::Input | Facility::Physics});
        scene = &engine.scenes().createEmpty("Orbit");
        target = scene->createObject("Target");
        target->addComponent<CapsuleCollider>()->setCentre({0, 1, 0});  // its own collider never counts as a wall
        cameraObject = scene->createObject("Camera");
        // Kept inactive while it is assembled, so the orbit component has its player and a Camera
        // beside it before it becomes active.
        cameraObject->setActive(false);
        cameraObject->addComponent<Camera>()->fieldOfView = 60.0f;
        orbit = cameraObject->addComponent<ThirdPersonOrbitCamera>();
        orbit->player = target;
        cameraObject->setActive(true);
        // The source is static and outlives the fixture, while the lambda holds this; TearDown
        // clears it so that no later camera calls into a destroyed test.
        ThirdPersonOrbitCamera::setLookAxisSource([this](std::string_view name) {
            auto it = axes.find(std::string(name));
            // An axis the test has not set reads as centred.
            return it == axes.end() ? 0.0f : it->second;
        });
    }
    void TearDown() override { ThirdPersonOrbitCamera::setLookAxisSource({}); }
    void frames(int n) { runFrames(engine, n); }
    glm::vec3 position() const { return cameraObject->transform().position(); }

    Engine engine;
    Scene* scene = nullptr;
    SceneObject *target = nullptr, *cameraObject = nullptr;
    ThirdPersonOrbitCamera* orbit = nullptr;
    std::map<std::string, float> axes;
};
}  // namespace

TEST_F(OrbitCameraTest, LookAxesAndTheMouseTurnItWithinItsLimit) {
    frames(1);
    EXPECT_NEAR(position().z, -3.0f, 1e-3f) << "behind the target at first";
    EXPECT_NEAR(position().y, orbit->pivotOffset.y, 1e-3f);
    axes["Analog X"] = 1.0f;
    frames(30);
    // Thirty frames at 60 a second are half a second of full deflection, hence 0.5 times the
    // speed. The 5 degrees leave room for how the turn builds up.
    EXPECT_NEAR(orbit->horizontalAngle(), 0.5f * orbit->horizontalAimingSpeed, 5.0f);
    axes["Analog X"] = 0.0f;
    axes["Analog Y"] = 1.0f;  // up, for long enough to hit the limit
    frames(120);
    EXPECT_FLOAT_EQ(orbit->verticalAngle(), orbit->maxVerticalAngle);
    orbit->setMaxVerticalAngle(60.0f);
    frames(60);
    // The stick is still held up, so the angle rests on the lowered limit exactly.
    EXPECT_FLOAT_EQ(orbit->verticalAngle(), 60.0f);
    orbit->resetMaxVerticalAngle();
    frames(1);
    EXPECT_FLOAT_EQ(orbit->verticalAngle(), orbit->maxVerticalAngle);
    // Centres the sticks so that any turn from here on comes from the mouse.
    axes.clear();

    float before = orbit->horizontalAngle();
    // Sets a known starting position, so that the next moves are 40 pixels each.
    input().feedPointerMove({100, 100});
    frames(1);
    input().feedPointerMove({140, 100});  // moved without the button: no turn
    frames(1);
    EXPECT_FLOAT_EQ(orbit->horizontalAngle(), before);
    input().feedKey(Key::MouseRight, true);
    input().feedPointerMove({180, 100});
    frames(1);
    // Only the move from 140 to 180 counts, made while the right button was down.
    EXPECT_NEAR(orbit->horizontalAngle(), before + 40 * orbit->mouseDegreesPerPixel, 1e-3f);
}

TEST_F(OrbitCameraTest, OffsetsAndLensEaseInAndGoBack) {
    frames(1);
    orbit->setTargetFieldOfView(100.0f);
    orbit->setTargetOffsets({0.5f, 1.2f, 0.0f}, {0.0f, 0.4f, -0.7f});
    frames(3);
    float fov = cameraObject->getComponent<Camera>()->fieldOfView;
    EXPECT_GT(fov, 60.0f);
    EXPECT_LT(fov, 100.0f) << "eased, not snapped";
    // Still more than 0.05 from the requested pivot after three frames; the same threshold marks
    // arrival further down.
    EXPECT_GT(orbit->currentPivotDistance({0.5f, 1.2f, 0.0f}), 0.05f);
    frames(60);
    EXPECT_NEAR(cameraObject->getComponent<Camera>()->fieldOfView, 100.0f, 0.1f);
    EXPECT_LT(orbit->currentPivotDistance({0.5f, 1.2f, 0.0f}), 0.05f);
    orbit->resetFieldOfView();
    orbit->resetTargetOffsets();
    frames(60);
    // Returns to the 60 degrees SetUp gave the Camera before the orbit became active.
    EXPECT_NEAR(cameraObject->getComponent<Camera>()->fieldOfView, 60.0f, 0.1f);
    EXPECT_NEAR(orbit->currentPivotDistance(orbit->pivotOffset), 0.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, StaysInFrontOfAWallAndEasesBackOut) {
    // Lets the camera settle at its full distance, about z = -3, before the wall appears.
    frames(30);
    SceneObject* wall = scene->createObject("Wall");
    wall->transform().setPosition({0, 1.5f, -1.5f});
    // At 0.2 thick and centred on z = -1.5, the wall spans -1.6 to -1.4, so the camera must end up
    // beyond -1.4 on the target's side.
    wall->addComponent<BoxCollider>()->setSize({6, 3, 0.2f});
    frames(2);
    EXPECT_TRUE(orbit->wallInTheWay());
    EXPECT_GT(position().z, -1.4f) << "in front of the wall at once";
    wall->destroy();
    frames(3);
    EXPECT_FALSE(orbit->wallInTheWay());
    // Three frames after the wall goes, the camera must still be short of its full distance; the
    // 60 frames that follow bring it back.
    EXPECT_GT(position().z, -3.0f) << "goes back out smoothly, not in one jump";
    frames(60);
    EXPECT_NEAR(position().z, -3.0f, 0.05f);
}
