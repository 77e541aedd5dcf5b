// The checkout from its number of counters: belts, tills, lane number lights and snack racks,
// counters along local X with the lanes between them running along Z.
#pragma once

#include "ambient/world/world_builder.h"

class CheckoutBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(CheckoutBuilder)
public:
    int counters = 3;      // [Limit: 1..10]
    float spacing = 3.5f;  // centre to centre, along X
    float length = 3.2f;   // of a counter, along Z

    float drawDistance = 120.0f;  // metres; farther cameras leave it out (0: always drawn)

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
