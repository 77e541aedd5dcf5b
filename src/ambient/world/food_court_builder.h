// The food court from its size: a grid of tables with chairs and umbrellas, and food stalls with
// awnings along the back (-z).
#pragma once

#include "ambient/world/world_builder.h"

class FoodCourtBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(FoodCourtBuilder)
public:
    glm::vec2 size{40.0f, 16.0f};  // x, z
    int tableColumns = 5;          // [Limit: 0..12]
    int tableRows = 2;             // [Limit: 0..6]
    int stalls = 4;                // [Limit: 0..8]
    float aisle = 8.0f;            // width kept free of tables down the middle (the buggy's way)

    float drawDistance = 150.0f;  // metres; farther cameras leave it out (0: always drawn)

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
