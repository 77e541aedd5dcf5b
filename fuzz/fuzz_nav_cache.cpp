// Fuzzes the navigation cache reader: a cache file as found on disk, then the mesh it gives
// handed to Detour and queried, as the game does at start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/base/log.h"
#include "platform/nav/nav_build.h"
#include "platform/nav/nav_cache.h"

namespace {

constexpr std::size_t kHeaderBytes = 32;  // magic, version, key, payload size, payload checksum

// The key is the file's own, and the payload's size and checksum are written in as the game
// would: the fuzzer then spends its time on the tiles, which a made-up file can get wrong.
std::vector<std::uint8_t> signedCopy(const std::uint8_t* data, std::size_t size, std::uint64_t& key) {
    std::vector<std::uint8_t> bytes(data, data + size);
    key = 0;
    if (size < kHeaderBytes) return bytes;
    std::memcpy(&key, data + 8, sizeof key);
    std::uint64_t payloadSize = size - kHeaderBytes;
    std::uint64_t checksum = platform::fnv1a(data + kHeaderBytes, payloadSize);
    std::memcpy(bytes.data() + 16, &payloadSize, sizeof payloadSize);
    std::memcpy(bytes.data() + 24, &checksum, sizeof checksum);
    return bytes;
}

void queryMesh(const platform::NavMeshData& data) {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    std::memcpy(params.orig, data.origin, sizeof params.orig);
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    if (dtStatusSucceed(mesh->init(&params))) {
        for (const platform::NavTile& tile : data.tiles) {
            auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
            std::memcpy(copy, tile.data.data(), tile.data.size());
            if (dtStatusFailed(mesh->addTile(copy, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) dtFree(copy);
        }
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        if (dtStatusSucceed(query->init(mesh, 256))) {
            dtQueryFilter filter;
            const float extents[3] = {50, 50, 50};
            float centre[3] = {data.origin[0] + 5, data.origin[1], data.origin[2] + 5};
            dtPolyRef start = 0, end = 0;
            float startPoint[3], endPoint[3];
            query->findNearestPoly(centre, extents, &filter, &start, startPoint);
            centre[0] += 10;
            query->findNearestPoly(centre, extents, &filter, &end, endPoint);
            if (start && end) {
                dtPolyRef path[64];
                int count = 0;
                query->findPath(start, end, startPoint, endPoint, &filter, path, &count, 64);
                float height = 0;
                for (int i = 0; i < count; ++i) query->getPolyHeight(path[i], startPoint, &height);
            }
        }
        dtFreeNavMeshQuery(query);
    }
    dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    static const std::string path = "/tmp/mallday-fuzz-navcache-" + std::to_string(::getpid()) + ".bin";
    std::uint64_t key = 0;
    std::vector<std::uint8_t> bytes = signedCopy(data, size, key);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    platform::NavMeshData mesh;
    std::string why;
    if (platform::readNavCache(path, key, mesh, why)) queryMesh(mesh);
    return 0;
}
