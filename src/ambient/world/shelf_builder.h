// Shelves stocked with goods: the free-standing builder, and the shelf maker the shops share.
#pragma once

#include "ambient/world/world_builder.h"

namespace world {

// What a shop sells; picks the shapes and colours on its shelves.
enum class Goods : int {
    Grocery = 0,
    Fruit = 1,
    Bakery = 2,
    Drinks = 3,
    Household = 4,
    Clothes = 5,
    Toys = 6,
    Electronics = 7,
};
constexpr int kGoodsKinds = 8;
Goods goodsFrom(int value);  // out-of-range values read as Grocery

// A shelf unit along local X centred at `base` (its foot), stocked on every level.
void addShelf(WorldPieces& p, glm::vec3 base, float length, float height, float depth, int levels, Goods goods,
              unsigned seed);
// The colour a shop of this kind is known by (its sign).
Color goodsColor(Goods goods);

}  // namespace world

class ShelfBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(ShelfBuilder)
public:
    float length = 4.0f;  // along local X
    float height = 1.8f;
    float depth = 0.6f;
    int levels = 3;  // [Limit: 1..6]
    int goods = 0;   // world::Goods

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
