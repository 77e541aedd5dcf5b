// A camera turned by dragging the pointer; remembers its first look so play can start from it.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene.h"

namespace platform {

class MouseLookCamera : public Component {
    MALLDAY_COMPONENT(MouseLookCamera)
public:
    float sensitivity = 0.2f;  // degrees per pointer pixel

    // Turns the camera back to the rotation it had when it woke.
    void resetToFirstLook();

    void onWake() override;
    void describe(Describer& d) override;

private:
    glm::quat firstLook_{1, 0, 0, 0};
};

}  // namespace platform
