// The base of the world builders: a component that turns a few numbers into geometry when it wakes.
#pragma once

#include <algorithm>
#include <cmath>

#include "ambient/world/world_pieces.h"
#include "platform/scene/scene.h"

namespace world {

// A builder makes its meshes, colliders and navigation sources on its own object once, when it
// wakes; changing its fields afterwards changes nothing (the world is static). Builders never make
// other objects: what the game reads (markers, volumes, tagged items) stays in the scene file.
class WorldBuilder : public platform::Component {
public:
    void onWake() override {
        WorldPieces pieces;
        build(pieces);
        pieces.apply(object());
    }
    // Fills `pieces` in the object's own space; public so tests and tools can look at the result.
    virtual void build(WorldPieces& pieces) = 0;
};

// A length or count from a scene file: NaN and infinities read as the least allowed, and huge
// values are capped, so a mistyped number never builds a broken or endless mesh.
inline float atLeast(float value, float least, float most = 2000.0f) {
    return std::isfinite(value) ? std::clamp(value, least, std::max(least, most)) : least;
}

// Colours are written in scene files as [r, g, b, a] in 0..1.
inline Color toColor(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }
// The same colour a little lighter (t > 0) or darker (t < 0), for trim and variety.
inline Color shade(Color c, float t) {
    auto f = [t](float v) { return t >= 0 ? v + (1 - v) * t : v * (1 + t); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace world
