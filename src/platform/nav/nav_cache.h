// Reads and writes built navigation meshes in the cache folder (private to the nav facility).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/nav/nav_build.h"

namespace platform {

// The file a mesh with this key is cached in.
std::string navCachePath(const std::string& folder, std::uint64_t hash);

// Reads the cached mesh for `hash`. False when the file is missing or anything in it fails the
// checks (size, magic, version, key, checksum, every count, offset and index of every tile); `why` then says what, empty when the
// file simply is not there.
bool readNavCache(const std::string& path, std::uint64_t hash, NavMeshData& out, std::string& why);

// Coordinates in a cached mesh stay within this many metres of the world's origin: far beyond the
// game's world, and near enough that Detour's squared distances stay finite.
inline constexpr float kMaxNavCoordinate = 1.0e6f;

// Null when a cached tile (`data`, `size` bytes, recorded at tileX, tileY) is one Detour can use
// safely in `mesh` (its origin, tile size and polygons per tile); otherwise what is wrong with it.
const char* checkCachedTile(const unsigned char* data, std::size_t size, int tileX, int tileY, const NavMeshData& mesh);

// Writes through a temporary file renamed into place, so a crash never leaves half a file under
// the real name. False (logged) when the folder cannot be written.
bool writeNavCache(const std::string& path, std::uint64_t hash, const NavMeshData& data);

}  // namespace platform
