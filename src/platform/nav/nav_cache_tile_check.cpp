// Checking a cached tile's contents against its own sizes before Detour is handed it.
//
// Detour trusts every count, offset and index in a tile: a detail mesh that points past the
// detail vertices, or a polygon corner past the vertex array, is read out of bounds during
// queries. The cache checksum only notices accidents, so a cached tile is checked here in full;
// anything Detour's own builder would never write is refused.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/nav/nav_cache.h"

namespace platform {

namespace {

bool finite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Every point (x, y, z) lies in the box, give or take `slack` metres.
bool inside(const std::vector<float>& points, const float* min, const float* max, float slack) {
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        for (int axis = 0; axis < 3; ++axis)
            if (!(points[i + axis] >= min[axis] - slack && points[i + axis] <= max[axis] + slack)) return false;
    return true;
}

// The tile's box is its cell of the mesh's grid (any height), and no bigger than the world allows.
const char* checkBounds(const dtMeshHeader& h, const NavMeshData& mesh) {
    const float slack = 0.01f * std::max(mesh.tileWidth, mesh.tileHeight);
    const float cellMin[2] = {mesh.origin[0] + float(h.x) * mesh.tileWidth,
                              mesh.origin[2] + float(h.y) * mesh.tileHeight};
    const float size[2] = {mesh.tileWidth, mesh.tileHeight};
    for (int i = 0; i < 2; ++i) {
        const int axis = i * 2;  // x, then z
        if (!(std::abs(h.bmin[axis] - cellMin[i]) <= slack && std::abs(h.bmax[axis] - (cellMin[i] + size[i])) <= slack))
            return "tile bounds off its grid cell";
    }
    if (!(h.bmin[1] <= h.bmax[1]) || !(std::abs(h.bmin[1]) <= kMaxNavCoordinate) ||
        !(std::abs(h.bmax[1]) <= kMaxNavCoordinate))
        return "tile bounds out of range";
    return nullptr;
}

// The tile's arrays, copied out of the byte buffer (which need not be aligned for them).
struct TileArrays {
    dtMeshHeader header;
    std::vector<float> verts;
    std::vector<dtPoly> polys;
    std::vector<dtPolyDetail> detailMeshes;
    std::vector<float> detailVerts;
    std::vector<unsigned char> detailTris;
    std::vector<dtBVNode> bvNodes;
    std::vector<dtOffMeshConnection> offMeshCons;
};

template <class T>
void copyArray(const unsigned char* data, std::size_t& at, std::size_t count, std::vector<T>& out) {
    out.resize(count);
    if (count) std::memcpy(out.data(), data + at, sizeof(T) * count);
    at += detourAlign4(sizeof(T) * count);
}

// The layout Detour reads a tile with; the caller has checked the size matches the counts.
TileArrays unpack(const unsigned char* data) {
    TileArrays t;
    std::memcpy(&t.header, data, sizeof(t.header));
    const dtMeshHeader& h = t.header;
    std::size_t at = detourAlign4(sizeof(dtMeshHeader));
    copyArray(data, at, std::size_t(h.vertCount) * 3, t.verts);
    copyArray(data, at, std::size_t(h.polyCount), t.polys);
    at += detourAlign4(sizeof(dtLink) * std::size_t(h.maxLinkCount));  // filled in by Detour itself
    copyArray(data, at, std::size_t(h.detailMeshCount), t.detailMeshes);
    copyArray(data, at, std::size_t(h.detailVertCount) * 3, t.detailVerts);
    copyArray(data, at, std::size_t(h.detailTriCount) * 4, t.detailTris);
    copyArray(data, at, std::size_t(h.bvNodeCount), t.bvNodes);
    copyArray(data, at, std::size_t(h.offMeshConCount), t.offMeshCons);
    return t;
}

bool neighbourIsValid(unsigned short nei, int polyCount) {
    if (nei == 0) return true;                                // a wall
    if (nei & DT_EXT_LINK) return (nei & ~DT_EXT_LINK) <= 7;  // a tile border, by its side
    return nei - 1 < polyCount;
}

const char* checkPolys(const TileArrays& t) {
    const dtMeshHeader& h = t.header;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = t.polys[std::size_t(i)];
        const bool offMesh = i >= h.offMeshBase;
        if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return "polygon of the wrong kind";
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return "polygon corner count out of range";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return "polygon vertex index out of range";
            if (!neighbourIsValid(p.neis[j], h.polyCount)) return "polygon neighbour out of range";
        }
    }
    return nullptr;
}

const char* checkDetail(const TileArrays& t) {
    const dtMeshHeader& h = t.header;
    // Every ground polygon has a detail mesh; queries index them by polygon.
    if (h.detailMeshCount < h.offMeshBase) return "fewer detail meshes than polygons";
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPolyDetail& d = t.detailMeshes[std::size_t(i)];
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
            return "detail mesh offsets out of range";
        // Queries walk a polygon's detail triangles for the nearest point and take one as found:
        // a polygon with none would leave them nothing to read.
        if (d.triCount == 0) return "detail mesh without triangles";
        // A detail triangle's corner is a polygon corner or one of its own detail vertices.
        const int corners = t.polys[std::size_t(i)].vertCount + d.vertCount;
        bool hasBoundary = false;
        for (unsigned k = 0; k < d.triCount; ++k) {
            const unsigned char* tri = &t.detailTris[(std::size_t(d.triBase) + k) * 4];
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners)
                return "detail triangle index out of range";
            for (int edge = 0; edge < 3; ++edge)
                hasBoundary = hasBoundary || (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY);
        }
        // A point beside the polygon is brought to its nearest boundary edge, taken as found.
        if (!hasBoundary) return "detail mesh without a boundary edge";
    }
    return nullptr;
}

const char* checkTreeAndLinks(const TileArrays& t) {
    const dtMeshHeader& h = t.header;
    for (const dtBVNode& node : t.bvNodes) {
        if (node.i >= 0 ? node.i >= h.polyCount : node.i < -h.bvNodeCount) return "bounding tree index out of range";
    }
    if (h.offMeshConCount != h.polyCount - h.offMeshBase) return "off-mesh connection count differs";
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = t.offMeshCons[std::size_t(i)];
        if (c.poly != h.offMeshBase + i) return "off-mesh connection polygon out of range";
        if (c.side > 7 && c.side != 0xff) return "off-mesh connection side out of range";
        if (!finite(c.pos, 6) || !std::isfinite(c.rad)) return "off-mesh connection not finite";
    }
    return nullptr;
}

}  // namespace

const char* checkCachedTile(const unsigned char* data, std::size_t size, int tileX, int tileY,
                            const NavMeshData& mesh) {
    // An empty tile "matches" the zero that means no header at all: it has to be refused first.
    if (size < sizeof(dtMeshHeader) || expectedTileSize(data, size) != size) return "bad tile layout";
    TileArrays t = unpack(data);
    const dtMeshHeader& h = t.header;
    if (h.x != tileX || h.y != tileY) return "tile position differs from its record";
    if (h.polyCount < 1 || h.polyCount > mesh.maxPolys) return "polygon count out of range";
    if (h.vertCount < 3 || h.vertCount >= 0xffff) return "vertex count out of range";
    // Detour threads its free list of links through this array: it may not be empty.
    if (h.maxLinkCount < 1) return "no room for links";
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount) return "off-mesh base out of range";
    const float headerFloats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1],
                                  h.bmin[2],        h.bmax[0],        h.bmax[1],       h.bmax[2], h.bvQuantFactor};
    if (!finite(headerFloats, std::size(headerFloats)) || !(h.bvQuantFactor > 0.0f)) return "tile bounds not finite";
    if (!finite(t.verts.data(), t.verts.size()) || !finite(t.detailVerts.data(), t.detailVerts.size()))
        return "vertex not finite";
    // Far-off points overflow Detour's squared distances, and a nearest-point query then finds
    // no edge at all and reads through a null pointer.
    if (const char* why = checkBounds(h, mesh)) return why;
    const float slack = 0.01f * std::max(mesh.tileWidth, mesh.tileHeight);
    if (!inside(t.verts, h.bmin, h.bmax, slack) || !inside(t.detailVerts, h.bmin, h.bmax, slack))
        return "vertex outside its tile";
    if (const char* why = checkPolys(t)) return why;
    if (const char* why = checkDetail(t)) return why;
    return checkTreeAndLinks(t);
}

}  // namespace platform
