// Builds navigation tiles from world-space triangles with Recast (private to the nav facility).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation_system.h"

namespace platform {

// Detour lays the arrays of a tile out one after another, each starting on a 4-byte boundary.
inline std::size_t detourAlign4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Tiles as Detour reads them, before they are handed to a mesh.
struct NavTile {
    int x = 0, y = 0;
    std::vector<unsigned char> data;
};

struct NavMeshData {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0, tileHeight = 0;
    int maxTiles = 0, maxPolys = 0;
    std::vector<NavTile> tiles;
};

// The cache key: the geometry, the settings and the format of the built data.
std::uint64_t navGeometryHash(const NavGeometry& geometry, const NavBuildSettings& settings);

// The threads a build shares its tiles out to: the settings' buildThreads, or as many as the
// machine has (up to 4); one in the browser.
int navBuildThreads(const NavBuildSettings& settings);

// False (having logged why) when the geometry cannot give a mesh. Empty geometry gives no tiles.
bool buildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings, NavMeshData& out);

// FNV-1a, 64 bits: enough to tell geometry apart and to notice a damaged file.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t seed = 14695981039346656037ull);

// The size a tile's header says its data has; 0 when the header is not a Detour tile header.
std::size_t expectedTileSize(const unsigned char* data, std::size_t size);

}  // namespace platform
