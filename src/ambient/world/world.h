// The world's builders: small components that turn a few numbers into the town's and the mall's
// meshes, colliders and walkable ground when they wake (see docs/world.md for the layout).
#pragma once

#include "ambient/world/boundary_builder.h"
#include "ambient/world/checkout_builder.h"
#include "ambient/world/food_court_builder.h"
#include "ambient/world/ground_patch_builder.h"
#include "ambient/world/house_builder.h"
#include "ambient/world/lane_builder.h"
#include "ambient/world/mall_hall_builder.h"
#include "ambient/world/parking_builder.h"
#include "ambient/world/row_builders.h"
#include "ambient/world/shelf_builder.h"
#include "ambient/world/shop_builder.h"
#include "ambient/world/street_builder.h"

namespace platform {
class ComponentTypes;
}

namespace world {
// Registers every builder so scene files can name them.
void registerWorldComponents(platform::ComponentTypes& types);
}  // namespace world
