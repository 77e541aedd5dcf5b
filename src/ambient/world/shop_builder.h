// A shop unit of the mall from its size and goods: floor, back and side walls, a sign over the
// open front (+Z) in the colour of what it sells, and stocked shelves.
#pragma once

#include "ambient/world/world_builder.h"

class ShopBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(ShopBuilder)
public:
    glm::vec3 size{10.0f, 3.2f, 12.0f};  // width (x), wall height, depth (z, front at +z/2)
    int goods = 0;                       // world::Goods: 0 grocery .. 7 electronics
    glm::vec4 wallColor{0.97f, 0.95f, 0.90f, 1.0f};
    int shelfRows = 2;  // rows parallel to the front, the first against the back wall

    float drawDistance = 120.0f;  // metres; farther cameras leave the shop out (0: always drawn)

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
