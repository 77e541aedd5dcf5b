// The plane maps behind widget layout.
#include "platform/ui/geometry.h"

#include <cmath>

namespace platform {

bool Affine2::inverse(Affine2& out) const {
    float det = determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    out.linear = glm::mat2(linear[1][1] / det, -linear[0][1] / det, -linear[1][0] / det, linear[0][0] / det);
    out.offset = -(out.linear * offset);
    return true;
}

Affine2 Affine2::rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Columns: where the x and y axes go.
    return {glm::mat2(c, s, -s, c), glm::vec2(0.0f)};
}

}  // namespace platform
