// A camera turned by dragging the pointer; remembers its first look so play can start from it.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.h"

namespace platform {

class MouseLookCamera : public Component {
    MALLDAY_COMPONENT(MouseLookCamera)
public:
    float sensitivity = 0.2f;  // degrees per pointer pixel
    float minPitch = -30.0f;   // degrees; looking down is positive pitch
    float maxPitch = 60.0f;

    // Turns the camera back to the rotation it had when it woke.
    void resetToFirstLook();

    void onWake() override;
    // Turns with a drag that did not begin on a widget: yaw about the world up, pitch clamped.
    void onFrame() override;
    void describe(Describer& d) override;

private:
    glm::quat firstLook_{1, 0, 0, 0};
    float yaw_ = 0.0f, pitch_ = 0.0f;  // degrees turned since the first look
};

}  // namespace platform
