// A parking area from its size and bay size: asphalt, two rows of marked bays facing an aisle
// (the south row along -z, the north row along +z), wheel stops, and parked cars in chosen bays.
#pragma once

#include <vector>

#include "ambient/world/world_builder.h"

class ParkingBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(ParkingBuilder)
public:
    glm::vec2 size{32.0f, 16.0f};  // x, z
    float bayWidth = 3.0f;
    float bayDepth = 5.5f;
    // Bays with a parked car: 0 .. n-1 the south row from -x to +x, n .. 2n-1 the north row.
    std::vector<int> parkedCars;

    int baysPerRow() const;
    // Centre of bay `index` in the object's space (on the ground); a car parks facing the row's wall.
    glm::vec3 bayCentre(int index) const;

    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;
};
