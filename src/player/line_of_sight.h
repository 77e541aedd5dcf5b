// The follow cameras' shared rule: how far a camera may stand from its pivot before a wall.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/layers.h"

namespace platform {
class SceneObject;
}

// A ray from `pivot` along the unit `direction`, at most `distance` long, against `mask`: the
// distance to the first wall hit, else `distance`. Walls are what stands still: trigger volumes,
// and bodies that move (cars, walkers, the followed object itself), never pull a camera in, or a
// passing walker would snatch the view to the vehicle's bumper.
float lineOfSightDistance(glm::vec3 pivot, glm::vec3 direction, float distance, platform::LayerMask mask);

// Whether a ray hit belongs to `object` or one of its children.
bool hitBelongsTo(const platform::SceneObject* hit, const platform::SceneObject* object);

// Critically damped approach of an angle in degrees, the shorter way round 0/360 degrees;
// `velocity` carries the state between calls.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
