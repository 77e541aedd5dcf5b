// Where a standing shopper steps to when the player (and the cart pushed ahead) comes straight at
// them: sideways off the player's line, far enough for the player and cart to pass.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

struct GiveWay {
    float lookAhead = 4.5f;   // metres ahead of the player (past the cart) a shopper steps aside
    float clearance = 1.35f;  // metres from the player's line a shopper keeps: body, cart and room
    float minPace = 0.3f;     // metres per second: a player slower than this needs no way made

    // The ground point (x, z) to step to, or none when the shopper stands clear of the way. The
    // shopper steps away from the player's line on the side it already stands; right on the line
    // it steps to one fixed side of the player's heading, so the same meeting always ends the same way.
    std::optional<glm::vec2> stepAside(glm::vec2 shopper, glm::vec2 player, glm::vec2 playerVelocity) const;
};
