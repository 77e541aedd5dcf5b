// Remembering and restoring a camera's first look.
#include "platform/input/mouse_look_camera.h"

namespace platform {

void MouseLookCamera::onWake() { firstLook_ = transform().localRotation(); }

void MouseLookCamera::resetToFirstLook() { transform().setLocalRotation(firstLook_); }

void MouseLookCamera::describe(Describer& d) {
    d.field("sensitivity", sensitivity);
    d.operation("resetToFirstLook", [this] { resetToFirstLook(); });
}

}  // namespace platform
