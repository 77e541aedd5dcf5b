// The layer names and the collision matrix, one registry for the whole game.
#include "platform/physics/layers.h"

#include <array>
#include <cstdint>

#include "platform/base/log.h"

namespace platform {
namespace {

struct LayerTable {
    std::array<std::string, kLayerCount> names;
    // Kept symmetric: bit b of row a equals bit a of row b.
    std::array<std::uint32_t, kLayerCount> collides;  // row a: bit b set when a and b collide

    LayerTable() { reset(); }
    void reset() {
        // Wipes names given by scenes too, leaving layers 3 and 6..31 empty.
        names = {};
        names[kDefaultLayer] = "Default";
        names[kTransparentFxLayer] = "TransparentFX";
        names[kIgnoreRaycastLayer] = "Ignore Raycast";
        names[kWaterLayer] = "Water";
        names[kUiLayer] = "UI";
        collides.fill(0xffffffffu);
    }
};

// Built on first use, so it is ready even when called during static initialisation elsewhere.
LayerTable& table() {
    static LayerTable layers;
    return layers;
}

bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

// With the default names, "Water" and "UI" give 16 | 32 = 48. If no name is known the result is 0,
// the empty mask.
LayerMask layerMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        int layer = layerFromName(name);
        if (layer < 0) {
            logError("layerMask: no layer named '" + std::string(name) + "'");
            continue;
        }
        mask |= layerBit(layer);
    }
    return mask;
}

int layerFromName(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = table().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[std::size_t(i)] == name) return i;
    return -1;
}

std::string layerName(int layer) { return validLayer(layer) ? table().names[std::size_t(layer)] : std::string(); }

// Duplicate names are accepted; layerFromName() then returns the lowest layer with that name.
void setLayerName(int layer, std::string name) {
    if (!validLayer(layer)) {
        logError("setLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    table().names[std::size_t(layer)] = std::move(name);
}

void setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        logError("setLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                 " must be within 0..31");
        return;
    }
    auto& rows = table().collides;
    if (collide) {
        // Both rows are written to keep the matrix symmetric: for layers 4 and 6, row 4 gets bit 6
        // and row 6 gets bit 4. When a equals b, both lines set the same bit.
        rows[std::size_t(a)] |= 1u << unsigned(b);
        rows[std::size_t(b)] |= 1u << unsigned(a);
    } else {
        rows[std::size_t(a)] &= ~(1u << unsigned(b));
        rows[std::size_t(b)] &= ~(1u << unsigned(a));
    }
}

bool layersCollide(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    // One row is enough because the matrix is symmetric.
    return (table().collides[std::size_t(a)] >> unsigned(b)) & 1u;
}

void resetPhysicsLayers() { table().reset(); }

}  // namespace platform
