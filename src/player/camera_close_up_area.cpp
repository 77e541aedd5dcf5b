// Whether a point lies in a close-up area.
#include "player/camera_close_up_area.h"

#include <cmath>

// Faces count as inside: a size of 10 accepts offsets from -5 to 5. The object's rotation and
// scale are ignored.
bool CameraCloseUpArea::holds(glm::vec3 point) const {
    const glm::vec3 offset = point - transform().position();
    return std::abs(offset.x) <= size.x * 0.5f && std::abs(offset.y) <= size.y * 0.5f &&
           std::abs(offset.z) <= size.z * 0.5f;
}

void CameraCloseUpArea::describe(platform::Describer& d) { MALLDAY_FIELDS(d, size, distance, height); }
