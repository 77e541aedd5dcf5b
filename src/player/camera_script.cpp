// The look-at camera.
#include "player/camera_script.h"

// Without a target the camera's rotation is left alone.
void CameraScript::onFrame() {
    if (target) transform().lookAt(target->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}
