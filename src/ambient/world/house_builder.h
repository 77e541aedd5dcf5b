// A town house from its size and colours: walls, a gable roof, a door and windows on the front
// (+Z), and optionally a fenced front yard with a path to the door.
#pragma once

#include "ambient/world/world_builder.h"

class HouseBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(HouseBuilder)
public:
    glm::vec3 size{8.0f, 5.0f, 8.0f};  // walls: width (x), height to the eaves, depth (z)
    float roofRise = 2.2f;             // ridge above the eaves
    glm::vec4 wallColor{0.96f, 0.82f, 0.55f, 1.0f};
    glm::vec4 roofColor{0.80f, 0.30f, 0.25f, 1.0f};
    glm::vec4 doorColor{0.35f, 0.55f, 0.85f, 1.0f};
    float yardDepth = 0.0f;  // metres of fenced yard in front of the door; 0: none

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
