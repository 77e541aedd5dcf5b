// How finely a round shape (sphere, capsule, cylinder) is cut for the size it shows at: a walker
// fifty metres off is a few pixels tall, and a software rasteriser pays for every triangle of
// every limb whether or not the picture can show it. Each camera picks, per round shape, the
// fewest segments whose outline stays within half a pixel of the true circle, never more than
// the shape's own count, so the picture looks the same while far figures cost a fraction.
#pragma once

#include <glm/vec3.hpp>

#include "platform/render/camera_math.h"

namespace platform {

// The most a cut outline may stray inside the true circle, in pixels.
inline constexpr float kShapeOutlineTolerancePixels = 0.5f;

// The segment count for a round outline of this radius on screen: the fewest of the steps
// 3, 4, 6, 8, 12, 16, 24, ... that keep within the tolerance, capped at `most`. A bad radius
// (NaN, infinite) gets `most`.
int segmentsForScreenRadius(float radiusPixels, int most);

// The radius in pixels of a round cross-section `roundRadius` metres wide, on the nearest side
// of a shape whose bounding sphere is (center, boundingRadius), as this camera shows it. A shape
// reaching the near plane counts as close as it can be.
float screenRadius(const CameraMatrices& camera, glm::vec3 center, float boundingRadius, float roundRadius);

}  // namespace platform
