// Painted lanes on the floor along a line of points: the mall buggy's way, with dashed edges and
// arrows showing the direction.
#pragma once

#include <vector>

#include "ambient/world/world_builder.h"

class LaneBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(LaneBuilder)
public:
    std::vector<glm::vec3> points;  // the lane's middle, in the object's space, at least two
    float width = 3.0f;
    bool closed = false;  // the last point joins the first
    glm::vec4 color{1.0f, 0.82f, 0.25f, 1.0f};

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
