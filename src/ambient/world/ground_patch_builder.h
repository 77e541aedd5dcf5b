// A patch of ground from its size and colours: a plaza, a yard, a driveway; flat or raised with a
// kerb, optionally tiled in two shades, and walkable for the crowd.
#pragma once

#include "ambient/world/world_builder.h"

class GroundPatchBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(GroundPatchBuilder)
public:
    glm::vec2 size{10.0f, 10.0f};  // x, z
    glm::vec4 color{0.85f, 0.82f, 0.76f, 1.0f};
    float height = 0.0f;   // 0: paint on the ground; above 0: a raised slab (a kerb to step on)
    float tile = 0.0f;     // checker size in metres; 0: plain
    bool walkable = true;  // part of the walkers' ground

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
