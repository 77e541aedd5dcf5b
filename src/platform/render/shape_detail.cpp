// Level of detail for round shapes: the segment count a camera needs.
#include "platform/render/shape_detail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {
// Each step shares its meshes with every shape of that segment count; few steps, few meshes.
constexpr std::array<int, 12> kSteps = {3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128};
}  // namespace

int segmentsForScreenRadius(float radiusPixels, int most) {
    most = std::clamp(most, 3, 128);
    if (!std::isfinite(radiusPixels)) return most;
    for (int n : kSteps) {
        if (n >= most) return most;
        // A regular n-gon inscribed in the circle falls short of it by r (1 - cos(pi / n)).
        if (radiusPixels * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(n))) <= kShapeOutlineTolerancePixels)
            return n;
    }
    return most;
}

float screenRadius(const CameraMatrices& camera, glm::vec3 center, float boundingRadius, float roundRadius) {
    const float halfHeight = camera.viewport.height * 0.5f;
    const float focal = camera.projection[1][1];  // cot(fov / 2) in perspective, 1 / half height in ortho
    if (camera.projection[3][3] != 0.0f) return roundRadius * focal * halfHeight;  // orthographic
    // Depth along the view of the shape's nearest side: what sets its size on screen.
    const float depth = glm::dot(center - camera.position, camera.forward) - boundingRadius;
    const float nearPlane = 0.01f;
    return roundRadius * focal * halfHeight / std::max(depth, nearPlane);
}

}  // namespace platform
