// The mall's hall from its size: a tiled walkable floor, walls, a glass front (+Z) with the
// entrance, a canopy with the mall's colours over it, and the roof.
#pragma once

#include "ambient/world/world_builder.h"

class MallHallBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(MallHallBuilder)
public:
    glm::vec3 size{60.0f, 7.5f, 70.0f};  // inside: width (x), height, depth (z); the front at +z/2
    float entranceWidth = 12.0f;         // the open doorway in the middle of the glass front
    glm::vec4 wallColor{0.93f, 0.90f, 0.84f, 1.0f};
    glm::vec4 floorColor{0.90f, 0.88f, 0.84f, 1.0f};
    glm::vec4 trimColor{0.16f, 0.55f, 0.85f, 1.0f};  // canopy, fascia and the floor's walkway band
    float walkwayWidth = 8.0f;                       // the band down the middle of the floor, front to back

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
