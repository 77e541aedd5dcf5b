// The camera rigs: components that move a camera's object after the frame's updates (a camera
// component on the same object draws from there). They stand above input, ui and physics, so a
// rig may read the pointer, ask the widgets or follow a vehicle.
//
//   eye->addComponent<VehicleFollowCamera>()->setTarget(car);
//   eye->addComponent<MouseLookCamera>();  // turned by dragging the pointer off the widgets
//   eye->addComponent<ThirdPersonOrbitCamera>();  // orbits a character, kept clear of walls
#pragma once

#include "platform/cameras/mouse_look_camera.h"
#include "platform/cameras/third_person_orbit_camera.h"
#include "platform/cameras/vehicle_follow_camera.h"

namespace platform {

class ComponentTypes;

// Registers the rigs so scene files can name them.
void registerCameraComponents(ComponentTypes& types);

}  // namespace platform
