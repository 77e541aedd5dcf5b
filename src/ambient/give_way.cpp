// The step aside: the shopper's place measured along and across the player's way.
#include "ambient/give_way.h"

#include <cmath>

#include <glm/geometric.hpp>

std::optional<glm::vec2> GiveWay::stepAside(glm::vec2 shopper, glm::vec2 player, glm::vec2 playerVelocity) const {
    const float pace = glm::length(playerVelocity);
    if (!(pace >= minPace) || !std::isfinite(pace)) return std::nullopt;
    const glm::vec2 ahead = playerVelocity / pace;
    const glm::vec2 right(-ahead.y, ahead.x);  // x right of z on the ground, seen from above
    const glm::vec2 offset = shopper - player;
    const float along = glm::dot(offset, ahead), across = glm::dot(offset, right);
    if (!(along > 0.0f) || along > lookAhead || std::abs(across) >= clearance) return std::nullopt;
    const float side = across < 0.0f ? -1.0f : 1.0f;
    return shopper + right * (side * clearance - across);
}
