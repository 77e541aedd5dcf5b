// The mouse-look camera turns with a drag and returns to its first look.
#include <gtest/gtest.h>

#include "platform/cameras/mouse_look_camera.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace {

// Drives a camera through a whole engine with fed pointer events, running a frame after the press
// and after the move so each is taken up, then checks that the reset needs no further frame.
TEST(MouseLookCameraTest, DragTurnsAndResetReturnsToTheFirstLook) {
    platform::Engine engine;
    // The camera reads only the pointer.
    platform::InputSystem* in = platform::installInput(engine);
    platform::SceneObject* camera = engine.scenes().createEmpty("Test").createObject("Camera");
    camera->transform().setLocalEulerDegrees({10, 30, 0});
    auto* look = camera->addComponent<platform::MouseLookCamera>();
    engine.frame(1.0 / 60);

    in->feedPointer({100, 100}, true);
    engine.frame(1.0 / 60);
    in->feedPointerMove({200, 100});
    engine.frame(1.0 / 60);
    // The pointer went from x 100 to 200, so the yaw grows from its starting 30 by 100 pixels
    // times the sensitivity.
    EXPECT_NEAR(camera->transform().eulerDegrees().y, 30.0f + 100 * look->sensitivity, 0.01f);

    in->feedPointer({200, 100}, false);
    look->resetToFirstLook();
    EXPECT_NEAR(camera->transform().eulerDegrees().y, 30.0f, 0.01f);
    EXPECT_NEAR(camera->transform().eulerDegrees().x, 10.0f, 0.01f);
}

}  // namespace
