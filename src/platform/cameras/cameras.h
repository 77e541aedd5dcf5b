// The camera rigs: components that place a camera from what it follows or what the player does.
#pragma once

#include "platform/cameras/third_person_orbit_camera.h"

namespace platform {

class ComponentTypes;

// Registers the camera rigs of this folder so scene files can name them.
void registerCameraComponents(ComponentTypes& types);

}  // namespace platform
