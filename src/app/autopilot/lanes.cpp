// Lane corners: each inner corner moved out along the bisector of its two legs.
#include "app/autopilot/lanes.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace autopilot {

std::vector<glm::vec2> keepRight(const std::vector<glm::vec2>& route, float offset) {
    std::vector<glm::vec2> out = route;
    auto right = [](glm::vec2 a, glm::vec2 b) {
        glm::vec2 d = b - a;
        float length = glm::length(d);
        return length > 1e-4f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
    };
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        glm::vec2 side = right(route[i - 1], route[i]) + right(route[i], route[i + 1]);
        float length = glm::length(side);
        if (length < 1e-4f) continue;  // a U-turn: stay on the centre line
        // At a right-angle corner the two lanes meet offset·√2 out along the bisector.
        float cosHalf = length / 2.0f;
        out[i] = route[i] + side / length * (offset / std::max(cosHalf, 0.5f));
    }
    return out;
}

}  // namespace autopilot
