// Physics layers: 32 named layers, which pairs of layers collide, and masks of layers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Bit i set: layer i is in the mask. An int so components can list masks as plain fields.
using LayerMask = int;

constexpr int kLayerCount = 32;
constexpr LayerMask kNoLayers = 0;
constexpr LayerMask kAllLayers = -1;

// The default layer set. Scenes may name the free layers (3, 6..31) with setLayerName().
constexpr int kDefaultLayer = 0;
constexpr int kTransparentFxLayer = 1;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kWaterLayer = 4;
constexpr int kUiLayer = 5;

// What casts and overlaps look at unless told otherwise: every layer but "Ignore Raycast".
constexpr LayerMask kDefaultCastLayers = ~(LayerMask(1) << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << unsigned(layer)) : 0;
}
constexpr bool maskHasLayer(LayerMask mask, int layer) { return (mask & layerBit(layer)) != 0; }

// The mask of the named layers; an unknown name is logged and left out.
LayerMask layerMask(std::initializer_list<std::string_view> names);
// Layer index by name, or -1.
int layerFromName(std::string_view name);
// Name of a layer; empty for an unnamed or out-of-range one.
std::string layerName(int layer);
// [Limit: layer 0..31]; other values are logged and ignored.
void setLayerName(int layer, std::string name);

// The collision matrix: whether bodies on layers a and b touch (and meet in trigger volumes).
// Every pair collides until told otherwise. Changes take effect from the next physics step.
void setLayerCollision(int a, int b, bool collide);
bool layersCollide(int a, int b);
// Back to the default names and a matrix where everything collides (tests, tools).
void resetPhysicsLayers();

}  // namespace platform
