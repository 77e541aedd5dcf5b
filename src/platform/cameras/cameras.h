// The camera rigs: components that place a camera from what it follows or what the player does,
// after the frame's updates (a camera component on the same object draws from there). They stand
// above input, ui and physics, so a rig may read the pointer and the sticks, ask the widgets or
// follow a vehicle.
//
//   eye->addComponent<VehicleFollowCamera>()->setTarget(car);
//   eye->addComponent<MouseLookCamera>();  // turned by dragging the pointer off the widgets
#pragma once

#include "platform/cameras/mouse_look_camera.h"
#include "platform/cameras/third_person_orbit_camera.h"
#include "platform/cameras/vehicle_follow_camera.h"

namespace platform {

class ComponentTypes;

// Registers the camera rigs of this folder so scene files can name them.
void registerCameraComponents(ComponentTypes& types);

}  // namespace platform
