// The edge of the world: a hedge all round a rectangle, with a fence post every few metres, so a
// player sees where the town ends and nothing drives or walks off the ground beyond it.
#pragma once

#include "ambient/world/world_builder.h"

class BoundaryBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(BoundaryBuilder)
public:
    glm::vec2 size{160.0f, 290.0f};  // x, z of the inside, centred on the object
    float height = 1.8f;             // of the hedge; its collider is as tall as what is drawn
    float thickness = 1.2f;
    float postSpacing = 12.0f;  // 0: no posts
    glm::vec4 color{0.22f, 0.52f, 0.24f, 1.0f};

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
