// Remembering and restoring a camera's first look.
#include "platform/cameras/mouse_look_camera.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Turns its object by pointer drags, relative to the rotation held on waking. Each drag adds to
// two angles and rebuilds the rotation from them and firstLook_, so rounding does not pile up and
// a reset need only zero the angles.
void MouseLookCamera::onWake() { firstLook_ = transform().localRotation(); }

void MouseLookCamera::resetToFirstLook() {
    yaw_ = pitch_ = 0.0f;
    transform().setLocalRotation(firstLook_);
}

void MouseLookCamera::onFrame() {
    InputSystem& in = input();
    // The frame of the press is skipped, so the pointer's jump to the pressed spot turns nothing.
    if (!in.pointerHeld() || in.pointerPressed()) return;
    if (UiSystem* ui = UiSystem::current(); ui && ui->pressStartedOnUi()) return;
    glm::vec2 delta = in.pointerDelta();
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    yaw_ += delta.x * sensitivity;
    pitch_ = std::clamp(pitch_ + delta.y * sensitivity, minPitch, maxPitch);
    glm::quat yaw = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
    // Yaw on the left turns about the parent's up axis, pitch on the right about the camera's own
    // side axis.
    transform().setLocalRotation(yaw * firstLook_ * pitch);
}

void MouseLookCamera::describe(Describer& d) {
    MALLDAY_FIELDS(d, sensitivity, minPitch, maxPitch);
    MALLDAY_OPERATIONS(d, resetToFirstLook);
}

}  // namespace platform
