// The Recast pipeline, tile by tile: rasterise, filter, erode, regions, contours, polygons, detail.
#include "platform/nav/nav_build.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/base/log.h"

namespace platform {

namespace {

// The number goes into the hash of navGeometryHash, so raising it changes every cache key and
// files built the old way are no longer looked up.
constexpr std::uint32_t kBuildFormat = 3;  // bump when the pipeline changes what it produces
constexpr unsigned short kWalkFlag = 1;

// Recast's errors, kept until `flush` logs them: tiles build side by side, and their lines come
// out in tile order from the thread that asked for the build.
class LogContext final : public rcContext {
public:
    LogContext() : rcContext(true) { enableTimer(false); }
    void error(std::string text) { errors_.push_back(std::move(text)); }
    void flush() {
        for (const std::string& text : errors_) logError(text);
        errors_.clear();
    }

protected:
    // Warnings and progress messages are dropped. This runs on whichever thread builds the tile,
    // so it only stores the text.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) error(std::string("navigation build: ") + msg);
    }

private:
    std::vector<std::string> errors_;
};

// One deleter type serves all the Recast objects: overload resolution picks the matching free
// function, and each early return in buildTile releases what was allocated so far.
struct Deleters {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleters>;

// The smallest power of two that is not below `v`: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// The logarithm rounded down: 8 gives 3, 9 also gives 3. A `v` below 2 gives 0.
int ilog2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

struct WorldBox {
    float min[3], max[3];
};

// One tile: the triangles overlapping it (border included) are rasterised into a heightfield and
// carried through to Detour tile data. An empty tile returns true with no data.
bool buildTile(LogContext& ctx, const NavGeometry& g, const std::vector<int>& tris,
               const std::vector<unsigned char>& areas, const rcConfig& base, int tx, int ty, const WorldBox& world,
               const NavBuildSettings& s, NavTile& out) {
    // A copy, because the bounds differ per tile while other threads read the same base.
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    // The box is the tile plus its border on each side. With 64 cells of 0.25 and a border of 5,
    // tile 1 covers 16 to 32 from the world's minimum, and its box runs from 14.75 to 33.25: 18.5
    // units, matching the 74 cells of `cfg.width`.
    cfg.bmin[0] = world.min[0] + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = world.min[1];
    cfg.bmin[2] = world.min[2] + float(ty) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = world.min[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = world.max[1];
    cfg.bmax[2] = world.min[2] + float(ty + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;

    // The triangles that reach into this tile.
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    // The test compares bounding boxes in x and z only, since a tile spans the full height of the
    // world. It may keep a triangle whose box overlaps but whose surface does not; rasterising
    // clips that one away. Triangles touching the edge are kept.
    for (std::size_t t = 0; t < tris.size() / 3; ++t) {
        float mn[2] = {1e30f, 1e30f}, mx[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[std::size_t(tris[t * 3 + k]) * 3];
            mn[0] = std::min(mn[0], v[0]), mx[0] = std::max(mx[0], v[0]);
            mn[1] = std::min(mn[1], v[2]), mx[1] = std::max(mx[1], v[2]);
        }
        if (mx[0] < cfg.bmin[0] || mn[0] > cfg.bmax[0] || mx[1] < cfg.bmin[2] || mn[1] > cfg.bmax[2]) continue;
        tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
        // One area per kept triangle, in the same order as `tileTris`; the rasteriser pairs them
        // by index.
        tileAreas.push_back(areas[t]);
    }
    if (tileTris.empty()) return true;
    const int nverts = int(g.vertices.size() / 3);
    const int ntris = int(tileAreas.size());

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, tileTris.data(), tileAreas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return false;
    // Steps and kerbs stay walkable; ledges and low ceilings do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The filters must run before the compact heightfield is built, because that step carries over
    // walkable spans only. A span they mark as unwalkable here is gone from everything that
    // follows.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The later steps read the compact field alone, so the voxels are freed early. Several tiles
    // may be in memory at once.
    solid.reset();
    // Keep the agents' radius off walls and obstacles.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // The regions are grown from this distance field, so it has to be there before rcBuildRegions
    // runs.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    Owned<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    // Geometry with nothing to walk on, such as a tile full of walls, is a success without data
    // and not a failed build.
    if (cset->nconts == 0) return true;

    Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // The detail mesh samples heights from the compact field, which is why `chf` has to live until
    // here.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    // Detour's vertex indices are 16 bits wide and 0xffff is reserved. Checking here gives a
    // message that names the cause, where dtCreateNavMeshData would just return false.
    if (pmesh->nverts >= 0xffff) {
        ctx.error("navigation build: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                  " has too many vertices; use smaller tiles");
        return false;
    }
    if (pmesh->npolys == 0) return true;
    // Detour's default query filter skips polygons whose flags are 0, so a polygon without this
    // flag would be in the mesh but could not be walked.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroing also covers the off-mesh connection fields, which are not set below: the tile gets
    // none.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh and not from `cfg`: Recast has taken the border off
    // again, so tile 1 of the example above starts at 16 and not at 14.75. Neighbouring tiles meet
    // at these edges.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        ctx.error("navigation build: Detour refused tile " + std::to_string(tx) + "," + std::to_string(ty));
        return false;
    }
    out.x = tx;
    out.y = ty;
    // Detour allocated the buffer, so it is copied into the vector and given back through dtFree.
    // `out` is filled only here, which leaves it empty on each earlier return.
    out.data.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

// Passing one call's result as the next call's seed hashes several blocks as if they were one;
// navGeometryHash chains its parts this way. With size 0 the seed comes back unchanged and `data`
// is not read.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// A setting that changes the built data must be added to this list, or a stale cache file would be
// taken for a match. `buildThreads` is left out because the thread count does not affect the
// tiles.
std::uint64_t navGeometryHash(const NavGeometry& g, const NavBuildSettings& s) {
    std::uint64_t h = fnv1a(&kBuildFormat, sizeof(kBuildFormat));
    const float settings[] = {s.cellSize,
                              s.cellHeight,
                              s.agentHeight,
                              s.agentRadius,
                              s.agentMaxClimb,
                              s.agentMaxSlopeDegrees,
                              float(s.tileSizeCells),
                              s.regionMinSize,
                              s.regionMergeSize,
                              s.edgeMaxLength,
                              s.edgeMaxError,
                              s.detailSampleDistance,
                              s.detailSampleMaxError};
    h = fnv1a(settings, sizeof(settings), h);
    // The array lengths are hashed ahead of the contents, so the same bytes divided differently
    // among the three arrays give a different key.
    std::uint64_t counts[] = {g.vertices.size(), g.indices.size(), g.walkable.size()};
    h = fnv1a(counts, sizeof(counts), h);
    h = fnv1a(g.vertices.data(), g.vertices.size() * sizeof(float), h);
    h = fnv1a(g.indices.data(), g.indices.size() * sizeof(int), h);
    h = fnv1a(g.walkable.data(), g.walkable.size(), h);
    return h;
}

std::size_t expectedTileSize(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return 0;
    dtMeshHeader header;
    // Copied out because the bytes in the buffer need not be aligned for a dtMeshHeader.
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return 0;
    auto count = [](int n) { return n < 0 ? std::size_t(-1) : std::size_t(n); };
    const int counts[] = {header.vertCount,       header.polyCount,      header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
    // The cap of 1 << 24 per count keeps the products and the sum below far from overflowing a
    // 64-bit size.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return 0;
    // The sum follows the sections dtCreateNavMeshData lays out, each rounded up to 4 bytes. It
    // must change along with Detour's tile format.
    return detourAlign4(sizeof(dtMeshHeader)) + detourAlign4(sizeof(float) * 3 * count(header.vertCount)) +
           detourAlign4(sizeof(dtPoly) * count(header.polyCount)) +
           detourAlign4(sizeof(dtLink) * count(header.maxLinkCount)) +
           detourAlign4(sizeof(dtPolyDetail) * count(header.detailMeshCount)) +
           detourAlign4(sizeof(float) * 3 * count(header.detailVertCount)) +
           detourAlign4(4 * count(header.detailTriCount)) + detourAlign4(sizeof(dtBVNode) * count(header.bvNodeCount)) +
           detourAlign4(sizeof(dtOffMeshConnection) * count(header.offMeshConCount));
}

int navBuildThreads(const NavBuildSettings& s) {
#ifdef __EMSCRIPTEN__
    (void)s;
    return 1;  // a browser page has no threads
#else
    // A positive setting wins over the machine's core count, up to 64 threads.
    if (s.buildThreads > 0) return std::min(s.buildThreads, 64);
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
#endif
}

bool buildNavMeshData(const NavGeometry& g, const NavBuildSettings& s, NavMeshData& out) {
    // Cleared first, so a caller that reuses `out` does not see tiles of an earlier build after a
    // failure.
    out = NavMeshData{};
    // Written as !(x > 0) so that NaN is refused as well as zero and negative sizes; x <= 0 would
    // let NaN through.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || s.tileSizeCells < 16 || s.tileSizeCells > 512 ||
        !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f) {
        logError("navigation build: settings out of range (cell sizes > 0, tile size 16..512, agent height > 0)");
        return false;
    }
    const int ntris = g.triangleCount();
    // Nine floats are the three vertices of a single triangle. With less than that the build
    // succeeds with no tiles, and `maxTiles` stays 0.
    if (ntris == 0 || g.vertices.size() < 9) return true;

    WorldBox world;
    rcCalcBounds(g.vertices.data(), int(g.vertices.size() / 3), world.min, world.max);
    // This has to precede the grid size below, where the bounds are converted to int; that
    // conversion is undefined for an infinite value.
    for (float v : {world.min[0], world.min[1], world.min[2], world.max[0], world.max[1], world.max[2]})
        if (!std::isfinite(v)) {
            logError("navigation build: the geometry has non-finite coordinates");
            return false;
        }
    // Voxel layers on a world grid offset by half a cell: floors at whole multiples of the cell
    // height never sit on a layer boundary, so float noise cannot lift them by a whole cell.
    world.min[1] = std::floor(world.min[1] / s.cellHeight) * s.cellHeight - 0.5f * s.cellHeight;
    // One more layer on top leaves room for the highest surface, as the grid has just been
    // shifted.
    world.max[1] += s.cellHeight;

    // Walkable by slope, for sources that are ground; blocking sources rasterise as null area.
    LogContext ctx;
    // Zero is Recast's null area, so triangles not marked below still block but cannot be walked
    // on.
    std::vector<unsigned char> areas(std::size_t(ntris), 0);
    std::vector<int> walkTris, walkIndex;
    // The ground triangles are gathered into a list of their own for the slope test, and
    // `walkIndex` remembers where each came from. With walkable flags 0, 1, 1 it holds 1, 2, so
    // the first result goes back to triangle 1.
    for (int t = 0; t < ntris; ++t)
        if (g.walkable[std::size_t(t)]) {
            walkTris.insert(walkTris.end(), {g.indices[std::size_t(t) * 3], g.indices[std::size_t(t) * 3 + 1],
                                             g.indices[std::size_t(t) * 3 + 2]});
            walkIndex.push_back(t);
        }
    std::vector<unsigned char> walkAreas(walkIndex.size(), 0);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlopeDegrees, g.vertices.data(), int(g.vertices.size() / 3),
                            walkTris.data(), int(walkIndex.size()), walkAreas.data());
    ctx.flush();
    for (std::size_t i = 0; i < walkIndex.size(); ++i) areas[std::size_t(walkIndex[i])] = walkAreas[i];

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Each rounding errs towards the stricter mesh: height and radius go up, climb goes down. With
    // cells of 0.25, a height of 1.8 becomes 8 layers, a climb of 0.4 becomes 1 and a radius of
    // 0.4 becomes 2 cells.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells, while Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    // Detour's limit, DT_VERTS_PER_POLYGON, is also 6; a higher value would make
    // dtCreateNavMeshData refuse the tile.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSizeCells;
    // Erosion near a tile's edge needs the geometry beyond it, so the border covers the agent's
    // radius and 3 cells more. A radius of 2 cells gives 5.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Distances below 0.9 cells turn the sampling of interior heights off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    int gw = 0, gh = 0;
    rcCalcGridSize(world.min, world.max, cfg.cs, &gw, &gh);
    // Rounded up so that a partly filled last tile is still built: 130 cells in tiles of 64 give
    // 3.
    const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesY = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Polygon references are 32 bits: tile bits + polygon bits + at least 10 salt bits.
    const int tileBits = ilog2(nextPow2(std::max(1, tilesX * tilesY)));
    if (tileBits > 14) {
        logError("navigation build: the walkable area needs " + std::to_string(tilesX * tilesY) +
                 " tiles; raise the cell size or the tile size");
        return false;
    }
    const int polyBits = 22 - tileBits;

    // The corner of tile 0, including the lowered y; buildTile measures its tiles from the same
    // point.
    out.origin[0] = world.min[0];
    out.origin[1] = world.min[1];
    out.origin[2] = world.min[2];
    out.tileWidth = out.tileHeight = float(cfg.tileSize) * cfg.cs;
    out.maxTiles = 1 << tileBits;
    out.maxPolys = 1 << polyBits;

    // Each tile is built from the geometry alone, so they build side by side, each thread taking
    // the next tile not yet taken; the tiles come out the same as one after another.
    const int tileCount = tilesX * tilesY;
    const auto slots = static_cast<std::size_t>(tileCount);
    std::vector<NavTile> tiles(slots);
    std::vector<LogContext> contexts(slots);
    // Chars and not bools: vector<bool> packs its elements into shared words, so threads writing
    // neighbouring results would race. Each slot of the three vectors is written by the one thread
    // that took the tile.
    std::vector<char> built(slots, 0);
    std::atomic<int> nextTile{0};
    auto buildTiles = [&] {
        // The increment hands out the old value atomically, so no two threads get the same tile.
        // Each thread stops at its first number past the end.
        for (int i = nextTile++; i < tileCount; i = nextTile++)
            built[std::size_t(i)] = buildTile(contexts[std::size_t(i)], g, g.indices, areas, cfg, i % tilesX,
                                              i / tilesX, world, s, tiles[std::size_t(i)]);
    };
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread works too: with 4 threads and 3 tiles, 2
    // helpers start.
    for (int i = 1; i < std::min(navBuildThreads(s), tileCount); ++i) {
        try {
            helpers.emplace_back(buildTiles);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there are share the rest
        }
    }
    buildTiles();
    // The helpers use locals of this function by reference, and joining also makes their results
    // visible to the loop below.
    for (std::thread& helper : helpers) helper.join();

    // Tile numbers run along x first: with 3 tiles per row, number 7 is tile 1,2. The first
    // failure in this order ends the build, and `out` is reset since earlier tiles may already
    // have been moved into it.
    for (int i = 0; i < tileCount; ++i) {
        contexts[std::size_t(i)].flush();
        if (!built[std::size_t(i)]) {
            logError("navigation build: tile " + std::to_string(i % tilesX) + "," + std::to_string(i / tilesX) +
                     " failed");
            out = NavMeshData{};
            return false;
        }
        NavTile& tile = tiles[std::size_t(i)];
        // Tiles without data are left out, so `out.tiles` can be shorter than the grid and each
        // entry is identified by its own x and y.
        if (!tile.data.empty()) {
            dtMeshHeader header;
            std::memcpy(&header, tile.data.data(), sizeof(header));
            // The bits left for polygon numbers depend on the tile count, which buildTile does not
            // know, so the limit is checked here.
            if (header.polyCount > out.maxPolys) {
                logError("navigation build: a tile holds more polygons than references allow; use smaller tiles");
                out = NavMeshData{};
                return false;
            }
            out.tiles.push_back(std::move(tile));
        }
    }
    return true;
}

}  // namespace platform
