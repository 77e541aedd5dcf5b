// Registration of the world's builders.
#include "ambient/world/world.h"

#include "platform/io/io.h"

namespace world {

// Adds the builder classes listed here to the component table, one call per concrete class and
// building nothing itself, so a new builder needs a line here as well as its header in world.h to
// be known to `types`.
void registerWorldComponents(platform::ComponentTypes& types) {
    types.registerType<StreetBuilder>();
    types.registerType<HouseBuilder>();
    types.registerType<ShopBuilder>();
    types.registerType<ShelfBuilder>();
    types.registerType<ParkingBuilder>();
    types.registerType<MallHallBuilder>();
    types.registerType<FoodCourtBuilder>();
    types.registerType<CheckoutBuilder>();
    types.registerType<LaneBuilder>();
    types.registerType<TreeRowBuilder>();
    types.registerType<LampRowBuilder>();
    types.registerType<BollardRowBuilder>();
    types.registerType<GroundPatchBuilder>();
    types.registerType<BoundaryBuilder>();
}

}  // namespace world
