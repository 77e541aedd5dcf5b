// Keeping to one's lane on a route over the roads.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace autopilot {

// Moves the inner corners of a route `offset` metres to the right of the way it runs, so a
// vehicle following it keeps to its lane. The first and the last points stay where they are.
std::vector<glm::vec2> keepRight(const std::vector<glm::vec2>& route, float offset);

}  // namespace autopilot
