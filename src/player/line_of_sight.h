// The follow cameras' shared rule: how far a camera may stand from its pivot before a wall.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/layers.h"

// A ray from `pivot` along the unit `direction`, at most `distance` long, against `mask`: the
// distance to the first solid hit, else `distance`. Trigger volumes never pull a camera in.
float lineOfSightDistance(glm::vec3 pivot, glm::vec3 direction, float distance, platform::LayerMask mask);

// Critically damped approach of an angle in degrees, the shorter way round 0/360 degrees;
// `velocity` carries the state between calls.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
