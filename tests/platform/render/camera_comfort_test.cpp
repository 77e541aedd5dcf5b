// The player's camera comfort: a field of view scaled for every camera, and a calm camera that
// keeps its field of view and eases sudden turns and moves out, while a far jump is still a cut.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::Camera;

// Comfort settings belong to the Camera class and not to one camera, so each test sets them and
// TearDown puts the defaults back to keep them out of the next test. The tests change the object's
// transform or the field of view, run a frame where easing needs time, and then read the lens or
// the view the camera shows, which may lag behind the transform.
class CameraComfortTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = scene.createObject("Camera");
        camera = object->addComponent<Camera>();
        engine.frame(1.0 / 60.0);
    }
    void TearDown() override { Camera::setComfort({}); }
    // A frame, and the view drawn in it.
    void frame() {
        engine.frame(1.0 / 60.0);
        camera->matrices({1280, 720});
    }
    // This is the turn still missing between the shown view and the wanted one, as a single angle:
    // 0 when they agree, 90 for a quarter turn.
    float degreesOff(glm::quat wanted) {
        return glm::degrees(glm::angle(glm::inverse(camera->viewRotation()) * wanted));
    }

    platform::Engine engine;
    platform::Scene& scene = engine.scenes().createEmpty("CameraComfort");
    platform::SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraComfortTest, TheFieldOfViewScalesEveryCameraAndACalmOneKeepsItsOwn) {
    Camera::setComfort({.fieldOfViewScale = 1.25f});
    // The camera's own 60 degrees times 1.25 gives 75; the 100 set below gives 125.
    EXPECT_FLOAT_EQ(camera->lens().fieldOfViewDegrees, 75.0f);
    camera->fieldOfView = 100.0f;  // a sprint's swell
    EXPECT_FLOAT_EQ(camera->lens().fieldOfViewDegrees, 125.0f);
    // Calm drops the swell to 100 but keeps the player's scale, so the result is 60 * 1.25 = 75
    // again.
    Camera::setComfort({.fieldOfViewScale = 1.25f, .calm = true});
    EXPECT_FLOAT_EQ(camera->lens().fieldOfViewDegrees, 75.0f) << "a calm camera does not swell";
    Camera::setComfort({.fieldOfViewScale = 9.0f});
    EXPECT_FLOAT_EQ(Camera::comfort().fieldOfViewScale, 2.0f) << "clamped";
}

TEST_F(CameraComfortTest, ACalmCameraEasesASuddenTurnAndMoveButCutsAFarJump) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    object->transform().setRotation(turned);
    EXPECT_LT(degreesOff(turned), 0.01f) << "without the calm camera the view follows at once";

    Camera::setComfort({.calm = true});
    // One calm frame at the turned pose gives the easing a view to start from.
    frame();
    object->transform().setRotation(glm::quat(1, 0, 0, 0));
    object->transform().setPosition({3, 0, 0});
    frame();
    const float firstFrame = degreesOff(glm::quat(1, 0, 0, 0));
    // Of the 90 degrees, fewer than 20 may be covered in the first frame, and of the 3 units of
    // movement, less than 1.
    EXPECT_GT(firstFrame, 70.0f) << "a sudden quarter turn is eased, not shown at once";
    EXPECT_GT(glm::distance(camera->viewPosition(), glm::vec3(3, 0, 0)), 2.0f);
    EXPECT_EQ(camera->matrices({1280, 720}).view, camera->matrices({1280, 720}).view)
        << "the same frame, the same view (drawing and screen points agree)";
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(degreesOff(glm::quat(1, 0, 0, 0)), 0.5f) << "and settles within two seconds";
    EXPECT_LT(glm::distance(camera->viewPosition(), glm::vec3(3, 0, 0)), 0.01f);

    // The earlier move of 3 units was eased, while this one of 97 must arrive exactly, in one
    // frame.
    object->transform().setPosition({100, 0, 0});
    frame();
    EXPECT_EQ(camera->viewPosition(), glm::vec3(100, 0, 0)) << "a far jump is a cut";
}

}  // namespace
