// A street from its two ends: asphalt with lane paint, raised pavements with kerbs on both sides,
// zebra crossings, and gaps in the pavements where other streets and driveways join.
#pragma once

#include <vector>

#include "ambient/world/world_builder.h"

class StreetBuilder : public world::WorldBuilder {
    MALLDAY_COMPONENT(StreetBuilder)
public:
    glm::vec3 from{0.0f};  // "from", "to": ends of the centre line, world space (y ignored)
    glm::vec3 to{0.0f, 0.0f, 50.0f};
    float width = 8.0f;     // asphalt, kerb to kerb
    float pavement = 3.0f;  // each side; 0 for none
    float kerbHeight = 0.15f;
    // Pairs of distances from `from` (start, end) where both pavements stop: junctions, driveways.
    std::vector<float> gaps;
    std::vector<float> crossings;  // distances from `from` of zebra crossings
    bool centreLine = true;
    // Raises the asphalt and its paint by this much (metres): where two streets overlap at a
    // junction, the one lifted a few millimetres is drawn on top instead of both flickering.
    float surfaceLift = 0.0f;

    // Places the object at the street's middle, turned along it, then builds along local +Z.
    void onWake() override;
    void build(world::WorldPieces& pieces) override;
    void describe(platform::Describer& d) override;

    float length() const;
};
