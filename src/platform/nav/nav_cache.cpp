// The navigation cache file: a checked header, the mesh parameters and the tiles.
#include "platform/nav/nav_cache.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/log.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'M', 'D', 'N', 'V'};
constexpr std::uint32_t kVersion = 1;
// 256 MiB. It is checked before the file is read, which bounds the memory a read can take.
constexpr std::uint64_t kMaxFileSize = 256ull << 20;  // a cache larger than this is not ours
// Detour packs tile and polygon numbers into 22 bits of a reference, so no real mesh goes beyond.
constexpr std::int32_t kMaxTilesOrPolys = 1 << 22;

// The struct is written and read as raw memory, so its layout is the file's layout in the
// machine's own byte order. A change to this or the two structs below needs a new `kVersion`.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t hash;
    std::uint64_t payloadSize;
    std::uint64_t payloadChecksum;
};

struct Params {
    float origin[3];
    float tileWidth, tileHeight;
    std::int32_t maxTiles, maxPolys;
    std::uint32_t tileCount;
};

// Precedes each tile's bytes; `size` counts those bytes without this record.
struct TileHeader {
    std::int32_t x, y;
    std::uint32_t size;
};

template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Reads T at `at` when it fits; moves `at` on.
template <class T>
bool take(const std::vector<unsigned char>& in, std::size_t& at, T& value) {
    // `at` stays within the size, so the subtraction cannot wrap. On failure neither `at` nor
    // `value` changes.
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

// The hash is padded to 16 hex digits, so 255 gives navmesh-00000000000000ff.bin: 28 characters,
// which fit the buffer.
std::string navCachePath(const std::string& folder, std::uint64_t hash) {
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(folder) / name).string();
}

// False with an empty `why` means there is no such file, the ordinary miss; a text means a file
// was there and was refused. `out` is assigned only once everything has passed.
bool readNavCache(const std::string& path, std::uint64_t hash, NavMeshData& out, std::string& why) {
    why.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize < sizeof(Header) || fileSize > kMaxFileSize) {
        why = "wrong size";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Also catches a file that could not be opened, since that yields no bytes.
    if (bytes.size() != fileSize) {
        why = "could not be read";
        return false;
    }
    Header header;
    std::size_t at = 0;
    // The result can be ignored: the size check above guarantees a whole header.
    take(bytes, at, header);
    if (std::memcmp(header.magic, kMagic, 4) != 0) {
        why = "not a navigation cache";
        return false;
    }
    if (header.version != kVersion) {
        why = "old version";
        return false;
    }
    // The hash is part of the file's name as well, but a renamed or copied file would get past
    // that.
    if (header.hash != hash) {
        why = "geometry key differs";
        return false;
    }
    // The sizes must match exactly, so a file with bytes added is refused just like a shortened
    // one.
    if (header.payloadSize != bytes.size() - sizeof(Header)) {
        why = "truncated";
        return false;
    }
    if (fnv1a(bytes.data() + sizeof(Header), bytes.size() - sizeof(Header)) != header.payloadChecksum) {
        why = "checksum mismatch";
        return false;
    }

    Params params;
    auto near = [](float v) { return std::abs(v) <= kMaxNavCoordinate; };  // false for NaN too
    // These values must be settled before the tile loop, which checks each tile against them. The
    // sizes are tested as !(x > 0) so that NaN fails too.
    if (!take(bytes, at, params) || !near(params.origin[0]) || !near(params.origin[1]) || !near(params.origin[2]) ||
        !(params.tileWidth > 0.0f) || !(params.tileHeight > 0.0f) || !near(params.tileWidth) ||
        !near(params.tileHeight) || params.maxTiles <= 0 || params.maxTiles > kMaxTilesOrPolys ||
        params.maxPolys <= 0 || params.maxPolys > kMaxTilesOrPolys ||
        params.tileCount > std::uint32_t(params.maxTiles)) {
        why = "bad mesh parameters";
        return false;
    }
    NavMeshData data;
    std::memcpy(data.origin, params.origin, sizeof(data.origin));
    data.tileWidth = params.tileWidth;
    data.tileHeight = params.tileHeight;
    data.maxTiles = params.maxTiles;
    data.maxPolys = params.maxPolys;
    for (std::uint32_t i = 0; i < params.tileCount; ++i) {
        TileHeader th;
        // Comparing with the bytes left, instead of adding `size` to `at`, cannot overflow, and it
        // comes before `size` is used to allocate.
        if (!take(bytes, at, th) || th.size > bytes.size() - at) {
            why = "bad tile record";
            return false;
        }
        NavTile tile;
        tile.x = th.x;
        tile.y = th.y;
        tile.data.assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + th.size));
        at += th.size;
        // Detour trusts everything in a tile: a file made to pass the checksum must still not
        // reach it unless every count, offset and index holds.
        if (const char* bad = checkCachedTile(tile.data.data(), tile.data.size(), tile.x, tile.y, data)) {
            why = bad;
            return false;
        }
        data.tiles.push_back(std::move(tile));
    }
    // The tile count and the sizes must use up the payload exactly; bytes left over mean the
    // records do not describe the file.
    if (at != bytes.size()) {
        why = "trailing bytes";
        return false;
    }
    out = std::move(data);
    return true;
}

bool writeNavCache(const std::string& path, std::uint64_t hash, const NavMeshData& data) {
    std::vector<unsigned char> payload;
    Params params{};
    std::memcpy(params.origin, data.origin, sizeof(params.origin));
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    params.tileCount = std::uint32_t(data.tiles.size());
    put(payload, params);
    for (const NavTile& tile : data.tiles) {
        put(payload, TileHeader{tile.x, tile.y, std::uint32_t(tile.data.size())});
        payload.insert(payload.end(), tile.data.begin(), tile.data.end());
    }
    // The checksum covers the payload alone. The header needs none, as readNavCache compares each
    // of its fields with an expected value.
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.hash = hash;
    header.payloadSize = payload.size();
    header.payloadChecksum = fnv1a(payload.data(), payload.size());

    std::error_code ec;
    std::filesystem::path target(path);
    // An error here is not checked, because a missing folder makes the write below fail, and that
    // is logged.
    std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary file lies beside the target, so the rename stays within one file system and a
    // half-written cache does not appear under the final name.
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for a file
        // that is still open.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof(header));
        file.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
        if (!file) {
            logError("navigation cache: cannot write " + temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The message is taken from `ec` before the removal below overwrites it.
        logError("navigation cache: cannot move " + temp.string() + " into place: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
