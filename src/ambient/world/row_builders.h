// Rows of street furniture along a line: trees (trunk and crown), street lamps and bollards, one
// mesh per row.
#pragma once

#include <vector>

#include "ambient/world/world_builder.h"

// Items stand every `spacing` metres from `from` to `to` (both in the object's space, included).
struct RowPlan {
    glm::vec3 from{0.0f}, to{0.0f, 0.0f, 20.0f};
    float spacing = 8.0f;
    std::vector<glm::vec3> positions() const;
};

class TreeRowBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(TreeRowBuilder)
public:
    RowPlan row;
    float height = 4.5f;
    glm::vec4 crownColor{0.35f, 0.70f, 0.30f, 1.0f};

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};

class LampRowBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(LampRowBuilder)
public:
    RowPlan row{.spacing = 16.0f};
    float height = 5.0f;
    float armYaw = 90.0f;  // the way the lamp's arm reaches, degrees about Y (0: +Z, 90: +X)

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};

// Bollards: short striped posts along a line. Their colliders stop only what their object's layer
// meets (the mall's row sits on a layer that only vehicles meet: it keeps the buggy off the shop
// floors while walkers and carts pass). Each post is cut out of the navigation mesh, so walking
// ways, and the crowd, go between the posts.
class BollardRowBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(BollardRowBuilder)
public:
    RowPlan row{.spacing = 1.5f};
    float height = 0.9f;
    float radius = 0.12f;

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
