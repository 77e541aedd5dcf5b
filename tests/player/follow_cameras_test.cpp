// The follow cameras: the wall-aware distance, the fixed views cycled with C, the fixed pitch, the
// walking camera's fixed offset and the child camera pulled in by a wall.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "player/camera_script.h"
#include "player/smooth_follow_position.h"
#include "player/vehicle_camera.h"
#include "player/wall_detc_z.h"
#include "support/frames.h"

using platform::SceneObject;

namespace {

// The test walls are put on this layer, and a camera takes notice of them only when its
// lineOfSightMask contains layerBit(kWallLayer).
constexpr int kWallLayer = 8;

class FollowCamerasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cameras read keys and cast against the world; they draw nothing here.
        using platform::Facility;
        input = platform::installSystems(engine, {.facilities = Facility::Input | Facility::Physics}).input;
        scene = &engine.scenes().createEmpty("Cameras");
        target = object("Vehicle", {0, 0, 0});
        // The order of creation matters: the vehicle camera takes its fixed views from the
        // target's second child, so "Body" has to come before "Views". The three views stand side
        // by side at x = -2, 0 and 2.
        object("Body", {0, 0, 0}, target);
        SceneObject* mounts = object("Views", {0, 0, 0}, target);
        for (int i = 0; i < 3; ++i) object("View" + std::to_string(i), {float(i) * 2.0f - 2.0f, 2, -4}, mounts);
    }
    SceneObject* object(const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject* o = scene->createObject(name, parent);
        o->transform().setPosition(at);
        return o;
    }
    // A wall across the view behind the target, its face where a ray from `pivot` along `direction`
    // meets it after `distance`.
    SceneObject* wallBehind(glm::vec3 pivot, glm::vec3 direction, float distance) {
        // The box is 1 thick, so its centre goes half a unit behind the face. For the pivot (0, 1,
        // 0), a direction rising 20 degrees backwards and a distance of 3, the face lies at z =
        // -2.82 and the centre at -3.32. The wall stands upright, so the distance is exact only
        // along the given ray.
        glm::vec3 face = pivot + direction * distance;
        SceneObject* wall = object("Wall", {0, face.y, face.z - 0.5f});
        wall->setLayer(kWallLayer);
        wall->addComponent<platform::BoxCollider>()->setSize({40, 40, 1});
        return wall;
    }
    // Sizes the list of views but leaves its slots empty, and the camera fills them from the
    // target. Zero views gives a camera that can only follow.
    VehicleCamera* vehicleCamera(int views) {
        SceneObject* eye = object("Eye", {0, 3, -6});
        auto* camera = eye->addComponent<VehicleCamera>();
        camera->target = target;
        camera->cameraSwitchView.resize(std::size_t(views));
        return camera;
    }
    // Both events arrive before the same frame, so the key is already up when the frame runs and
    // the camera has to react to the press itself, not to the key being held.
    void pressKey(platform::Key key) {
        input->feedKey(key, true);
        input->feedKey(key, false);
        frames(1);
    }
    // Frames of 0.02 s, so 50 of them make a second. The speeds and settling times in these tests
    // are worked out from that.
    void frames(int count) { runFrames(engine, count, 1.0 / 50.0); }

    platform::Engine engine;
    platform::InputSystem* input = nullptr;
    platform::Scene* scene = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(FollowCamerasTest, AWallOnTheMaskedLayersPullsTheVehicleCameraIn) {
    struct Case {
        platform::LayerMask mask;
        float expected;
    };
    const glm::vec3 pivot(0, 1, 0);
    const glm::vec3 direction = platform::quatFromEulerDegrees({20, 0, 0}) * glm::vec3(0, 0, -1);
    wallBehind(pivot, direction, 3.0f);
    // Both cases share one wall and differ only in the mask: the camera stops at 3 where the wall
    // is seen and stays at its full distance of 5 where it is not. Each camera is destroyed, and a
    // frame run, before the next is made.
    for (Case c : {Case{platform::layerBit(kWallLayer), 3.0f}, Case{platform::kNoLayers, 5.0f}}) {
        SCOPED_TRACE(c.mask);
        VehicleCamera* camera = vehicleCamera(0);
        camera->lineOfSightMask = c.mask;
        frames(60);
        EXPECT_NEAR(glm::distance(camera->transform().position(), pivot), c.expected, 1e-3f);
        EXPECT_NEAR(camera->transform().eulerDegrees().x, 20.0f, 0.01f);
        camera->object().destroy();
        frames(1);
    }
}

TEST_F(FollowCamerasTest, CCyclesTheFixedViewsAndTheSwitchSetsTheTurnRate) {
    VehicleCamera* camera = vehicleCamera(3);
    frames(1);
    ASSERT_EQ(camera->cameraSwitchView[2].get(), target->child(1)->child(2)) << "views from the vehicle's second child";
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        pressKey(platform::Key::C);
        seen.push_back(camera->Switch);
    }
    // Position 0 is the follow mode and 1 to 3 are the fixed views, so three views give a cycle of
    // four and the fourth press returns to following.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(camera->rotationSmooth, 1.4f) << "the key leaves the turn rate alone";
    // Without an argument the call moves on one position, here from 1 to 2, and unlike the key it
    // also sets the turn rate. The rate depends on vehicleNo: with 1 it goes back to 1.4.
    camera->CameraSwitch();
    EXPECT_EQ(camera->Switch, 2);
    EXPECT_EQ(camera->rotationSmooth, 3.0f);
    camera->vehicleNo = 1;
    camera->CameraSwitch(2);
    EXPECT_EQ(camera->rotationSmooth, 1.4f);

    // A fixed view is approached at 5.2 units a second and then held, moving with the vehicle.
    camera->CameraSwitch(1);
    // View numbers start at 1 because 0 is the follow mode, so view 1 is the first child of the
    // mounts.
    glm::vec3 view = target->child(1)->child(0)->transform().position();
    float before = glm::distance(camera->transform().position(), view);
    frames(10);
    // Ten frames are 0.2 s, which at 5.2 units a second is 1.04 units nearer. This holds only
    // while the camera starts further away than that, since it stops on reaching the view.
    EXPECT_NEAR(before - glm::distance(camera->transform().position(), view), 5.2f * 0.2f, 0.01f);
    frames(200);
    target->transform().setPosition({10, 0, 0});
    frames(200);
    EXPECT_LT(glm::distance(camera->transform().position(), target->child(1)->child(0)->transform().position()), 1e-3f);

    VehicleCamera* none = vehicleCamera(0);
    frames(1);
    pressKey(platform::Key::C);
    EXPECT_EQ(none->Switch, 0) << "no views: C stays in follow mode";
}

TEST_F(FollowCamerasTest, AFixedViewRidesAlongWithAFastTurningVehicle) {
    VehicleCamera* camera = vehicleCamera(3);
    frames(1);
    camera->CameraSwitch(1);
    frames(200);
    SceneObject* view = target->child(1)->child(0);
    ASSERT_LT(glm::distance(camera->transform().position(), view->transform().position()), 1e-3f);
    // 20 m/s and a quarter turn a second: the camera stays on the view, not 5.2 m/s behind it.
    for (int i = 1; i <= 50; ++i) {
        target->transform().setPosition({0, 0, 0.4f * float(i)});
        target->transform().setEulerDegrees({0, 1.8f * float(i), 0});
        frames(1);
    }
    // The vehicle covers 0.4 units in each frame, so even a camera using the previous frame's
    // position would miss this tolerance. One chasing at 5.2 would be nearly 15 units behind after
    // this second.
    EXPECT_LT(glm::distance(camera->transform().position(), view->transform().position()), 0.05f);
    EXPECT_GT(glm::dot(camera->transform().forward(), view->transform().forward()), 0.999f);
}

TEST_F(FollowCamerasTest, SetTargetTakesTheNewVehiclesViewsAndItsKeysOnlyCountWhileItDraws) {
    VehicleCamera* camera = vehicleCamera(2);
    auto* lens = camera->object().addComponent<platform::Camera>();
    frames(1);
    SceneObject* other = object("Other", {30, 0, 0});
    other->transform().setEulerDegrees({0, 90, 0});
    object("Body", {30, 0, 0}, other);
    SceneObject* mounts = object("Views", {30, 0, 0}, other);
    object("Near", {30, 2, -3}, mounts);
    object("Far", {30, 5, -9}, mounts);
    // The views are taken over inside the call, before any frame runs. The new vehicle therefore
    // needs the same layout as the first one, with its mounts as the second child.
    camera->SetTarget(other);
    EXPECT_EQ(camera->cameraSwitchView[1].get(), mounts->child(1));
    frames(1);
    // The remainder brings the difference into -180 to 180, so a yaw reported as -270 also counts
    // as 90. A change of target skips the damping that a turning vehicle gets in the next test.
    EXPECT_NEAR(std::remainder(camera->transform().eulerDegrees().y - 90.0f, 360.0f), 0.0f, 0.01f)
        << "straight behind the new vehicle at once";

    lens->setEnabled(false);  // on foot: the driving camera is off
    pressKey(platform::Key::C);
    EXPECT_EQ(camera->Switch, 0);
    lens->setEnabled(true);
    pressKey(platform::Key::C);
    EXPECT_EQ(camera->Switch, 1);
}

TEST_F(FollowCamerasTest, TheVehicleCameraFollowsTheYawButNeverThePitch) {
    VehicleCamera* camera = vehicleCamera(0);
    // Pitch and yaw are changed together to show that they are treated differently: the yaw is
    // approached over the following 3 s, while the pitch stays at the camera's own Angle and
    // ignores the vehicle's 30 degrees.
    target->transform().setEulerDegrees({30, 90, 0});
    frames(1);
    glm::vec3 first = camera->transform().eulerDegrees();
    EXPECT_GT(std::abs(std::remainder(first.y - 90.0f, 360.0f)), 10.0f) << "damped, not at once";
    frames(150);
    glm::vec3 settled = camera->transform().eulerDegrees();
    EXPECT_NEAR(std::remainder(settled.y - 90.0f, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(settled.x, camera->Angle, 0.01f);
}

TEST_F(FollowCamerasTest, TheWalkingCameraKeepsItsOffsetAndItsHeightWithoutDamping) {
    SceneObject* eye = object("Eye", {0, 7, -3});
    auto* follow = eye->addComponent<smoothFollowPosition>();
    frames(2);
    EXPECT_EQ(eye->transform().position(), glm::vec3(0, 7, -3)) << "no target: it stays";
    follow->target = target;
    target->transform().setPosition({4, 2, 9});
    frames(3);
    // The height stays at the 7 the camera was placed at, although the target has risen to 2. Only
    // once heightDamping is set does the camera ease to the target's height plus its own.
    EXPECT_NEAR(glm::distance(eye->transform().position(), glm::vec3(4, 7, 9 - follow->distance)), 0.0f, 1e-4f);
    follow->heightDamping = 5.0f;
    frames(100);
    EXPECT_NEAR(eye->transform().position().y, 2.0f + follow->height, 0.01f);
}

TEST_F(FollowCamerasTest, TheWalkingCameraStandsInFrontOfAWallAndCloserInsideAnArea) {
    SceneObject* eye = object("Eye", {0, 5, -10});
    auto* follow = eye->addComponent<smoothFollowPosition>();
    follow->target = target;
    follow->lineOfSightMask = platform::layerBit(kWallLayer);
    frames(1);
    EXPECT_NEAR(eye->transform().position().z, -10.0f, 1e-4f) << "nothing between: the fixed offset";

    // A wall 4 m behind the character (its face at z = -4): the camera stops in front of the face,
    // on the line from the character's chest, however long the character stands there.
    SceneObject* wall = object("Wall", {0, 0, -4.5f});
    wall->setLayer(kWallLayer);
    wall->addComponent<platform::BoxCollider>()->setSize({40, 40, 1});
    frames(30);
    const glm::vec3 pulled = eye->transform().position();
    EXPECT_GT(pulled.z, -4.0f) << "never behind the wall's face";
    // The margin is kept along the sloping line from chest to camera, so only part of it shows in
    // z: the line's 10 units of depth divided by its full length. A level line would give the
    // whole margin, a steeper one less.
    EXPECT_NEAR(pulled.z, -4.0f + follow->wallMargin * 10.0f / glm::length(glm::vec2(10.0f, 5.0f - follow->lookHeight)),
                0.05f);
    const glm::vec3 chest{0, follow->lookHeight, 0};
    EXPECT_GT(glm::dot(glm::normalize(pulled - chest), glm::normalize(glm::vec3(0, 5, -10) - chest)), 0.9999f)
        << "pulled in along the line of sight, so the character stays where it was on screen";

    // A moving body (a car, a walker) on the same layer never pulls the camera in.
    wall->addComponent<platform::Rigidbody>()->isKinematic = true;
    target->transform().setPosition({0.01f, 0, 0});  // the line moves: looked at again
    frames(2);
    EXPECT_NEAR(eye->transform().position().z, -10.0f, 1e-3f);
    // Taken out of the scene so that the offsets measured below come from the area alone.
    wall->setActive(false);

    // Inside a close-up area the offset eases to the area's own.
    SceneObject* hall = object("Hall", {0, 0, 20});
    auto* area = hall->addComponent<CameraCloseUpArea>();
    area->size = {30, 10, 30};
    area->distance = 6.0f;
    area->height = 3.0f;
    follow->closeUpAreas = {area};
    // The height eases only with damping on. Without it the camera would keep its height of 5 and
    // the area's 3 would not show.
    follow->heightDamping = 10.0f;
    // The area is 30 deep around z = 20, so 18 is inside it and the later 60 is well outside.
    // Inside, the area's distance of 6 puts the camera at z = 12.
    target->transform().setPosition({0, 0, 18});
    frames(200);
    EXPECT_NEAR(eye->transform().position().z, 18.0f - 6.0f, 1e-2f);
    EXPECT_NEAR(eye->transform().position().y, 3.0f, 1e-2f);
    target->transform().setPosition({0, 0, 60});
    frames(200);
    EXPECT_NEAR(eye->transform().position().z, 60.0f - follow->distance, 1e-2f) << "out of the area: the own offset";
}

TEST_F(FollowCamerasTest, TheChildCameraIsPulledInFrontOfAWall) {
    SceneObject* pivot = object("Pivot", {0, 1, 0});
    SceneObject* eye = object("Eye", {0, 1, -5}, pivot);
    auto* camera = eye->addComponent<wallDetcZ>();
    camera->lineOfSightMask = platform::layerBit(kWallLayer);
    wallBehind({0, 1, 0}, {0, 0, -1}, 2.0f);
    frames(100);
    // The child camera stops on the wall's face itself, where the walking camera keeps a margin.
    // The test sets no target for it, and it ends up with its parent, the pivot, as the point to
    // measure from.
    EXPECT_NEAR(eye->transform().position().z, -2.0f, 1e-3f);
    EXPECT_EQ(camera->target.get(), pivot);

    auto* look = object("Looker", {5, 5, 5})->addComponent<CameraScript>();
    look->target = pivot;
    frames(1);
    // Computed from where the looker stands after the frame, so the check is about its facing
    // alone. A product above 0.999 means within about 2.6 degrees.
    glm::vec3 towards = glm::normalize(pivot->transform().position() - look->transform().position());
    EXPECT_GT(glm::dot(look->transform().forward(), towards), 0.999f);
}

}  // namespace
