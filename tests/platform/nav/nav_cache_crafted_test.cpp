// Caches made to pass the checksum with contents Detour would read out of bounds: each is refused
// and rebuilt, never handed to Detour.
#include <climits>
#include <cstring>
#include <functional>
#include <limits>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/nav/nav_cache.h"
#include "platform/nav/nav_test_scene.h"

using namespace platform;
using navtest::NavFixture;

namespace {

// Takes a valid navigation cache, spoils one value at a time and expects the reader to refuse it
// for a stated reason. A rebuild writes the good file, which is read back into memory as the
// pattern for the copies. TileView lays typed pointers over a copy's first tile so that a small
// function can change one field, and writeNavCache stores the result under the same path and hash.
// The first group of cases is then both read directly, to learn the reason, and met by a full
// rebuild, which must produce a working mesh. The last group spoils whole-mesh values and checks
// the reader alone.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Typed views of one tile's arrays, in Detour's layout, for editing the bytes in place.
struct TileView {
    unsigned char* base;
    dtMeshHeader* header;
    float* verts;
    dtPoly* polys;
    dtPolyDetail* detail;
    unsigned char* detailTris;
    dtBVNode* nodes;

    // Walks the tile's arrays in order, adding up their sizes from the header's counts, each
    // rounded up to 4 bytes (5 would become 8). The counts are read once here, so a later change
    // to the header moves no pointer. The view owns nothing: it is good only while the vector
    // lives and keeps its storage.
    explicit TileView(std::vector<unsigned char>& bytes) : base(bytes.data()) {
        header = reinterpret_cast<dtMeshHeader*>(base);
        const dtMeshHeader& h = *header;
        verts = reinterpret_cast<float*>(base + align4(sizeof(dtMeshHeader)));
        std::size_t at = align4(sizeof(dtMeshHeader)) + align4(12 * std::size_t(h.vertCount));
        polys = reinterpret_cast<dtPoly*>(base + at);
        // No view is kept of the links, but their room must be counted or the later pointers would
        // land too early.
        at += align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount);
        detail = reinterpret_cast<dtPolyDetail*>(base + at);
        at += align4(sizeof(dtPolyDetail) * h.detailMeshCount) + align4(12 * std::size_t(h.detailVertCount));
        detailTris = base + at;
        at += align4(4 * std::size_t(h.detailTriCount));
        nodes = reinterpret_cast<dtBVNode*>(base + at);
    }
};

}  // namespace

TEST_F(NavFixture, CraftedCacheWithAGoodChecksumIsRebuiltNeverTrusted) {
    ASSERT_TRUE(nav->rebuild());
    const NavBuildReport first = nav->lastBuild();
    NavMeshData good;
    std::string why;
    ASSERT_TRUE(readNavCache(first.cachePath, first.hash, good, why)) << why;
    ASSERT_FALSE(good.tiles.empty());
    // Two of the edits below write to the first and last tree node, which needs at least one node
    // to exist.
    ASSERT_GT(TileView(good.tiles[0].data).header->bvNodeCount, 0);

    struct Craft {
        const char* refusal;
        // Two of the edits capture `nan`, so a plain function pointer would not do.
        std::function<void(TileView&)> apply;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Craft crafts[] = {
        {"detail mesh offsets out of range", [](TileView& t) { t.detail[0].vertBase = 0x7fffffff; }},
        {"detail mesh offsets out of range", [](TileView& t) { t.detail[0].triBase = t.header->detailTriCount; }},
        {"detail mesh without triangles", [](TileView& t) { t.detail[0].triCount = 0; }},
        {"detail mesh without a boundary edge",
         [](TileView& t) {
             // The fourth byte of a detail triangle holds its edge flags. With triBase 2 and k = 1
             // the byte cleared is (2 + 1) * 4 + 3 = 15.
             for (unsigned k = 0; k < t.detail[0].triCount; ++k) t.detailTris[(t.detail[0].triBase + k) * 4 + 3] = 0;
         }},
        {"detail triangle index out of range", [](TileView& t) { t.detailTris[t.detail[0].triBase * 4] = 200; }},
        {"polygon vertex index out of range", [](TileView& t) { t.polys[0].verts[1] = 60000; }},
        {"polygon corner count out of range", [](TileView& t) { t.polys[0].vertCount = 7; }},
        {"polygon neighbour out of range", [](TileView& t) { t.polys[0].neis[0] = 40000 & ~DT_EXT_LINK; }},
        {"polygon of the wrong kind", [](TileView& t) { t.polys[0].setType(DT_POLYTYPE_OFFMESH_CONNECTION); }},
        {"bounding tree index out of range", [](TileView& t) { t.nodes[0].i = INT_MIN; }},
        {"bounding tree index out of range", [](TileView& t) { t.nodes[t.header->bvNodeCount - 1].i = 1 << 20; }},
        {"vertex not finite", [nan](TileView& t) { t.verts[4] = nan; }},
        {"off-mesh base out of range", [](TileView& t) { t.header->offMeshBase = -1; }},
        {"tile bounds not finite", [nan](TileView& t) { t.header->bmin[1] = nan; }},
        {"tile position differs", [](TileView& t) { t.header->x += 1; }},
        {"tile bounds off its grid cell", [](TileView& t) { t.header->bmin[0] -= 1e20f; }},
        {"vertex outside its tile", [](TileView& t) { t.verts[0] = 1e25f; }},
    };
    for (const Craft& craft : crafts) {
        SCOPED_TRACE(craft.refusal);
        // A fresh copy each round keeps one edit from hiding behind another. The view has to be
        // made after it, since it points into the copy's own bytes.
        NavMeshData crafted = good;
        TileView view(crafted.tiles[0].data);
        craft.apply(view);
        ASSERT_TRUE(writeNavCache(first.cachePath, first.hash, crafted));  // signed like a real cache

        NavMeshData read;
        EXPECT_FALSE(readNavCache(first.cachePath, first.hash, read, why));
        EXPECT_NE(why.find(craft.refusal), std::string::npos) << why;

        LogCapture log;
        ASSERT_TRUE(nav->rebuild());
        EXPECT_FALSE(nav->lastBuild().fromCache);
        EXPECT_EQ(nav->lastBuild().polygons, first.polygons);
        // The opening bracket ties the refusal to the start of the logged reason, while the check
        // on `why` accepts it anywhere.
        EXPECT_TRUE(log.contains("is not usable (" + std::string(craft.refusal)));
        EXPECT_TRUE(nav->findPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).found) << "the rebuilt mesh answers queries";
    }

    // An empty tile, and mesh parameters that would make Detour allocate without end or place the
    // mesh where its distances overflow.
    NavMeshData emptyTile = good;
    // The tile stays in the list with no bytes, so not even a header can be read from it.
    emptyTile.tiles[0].data.clear();
    NavMeshData huge = good;
    huge.maxTiles = INT_MAX;
    NavMeshData farAway = good;
    farAway.origin[0] = -1.6e26f;
    for (const auto& [crafted, refusal] : {std::pair{&emptyTile, "bad tile layout"},
                                           {&huge, "bad mesh parameters"},
                                           {&farAway, "bad mesh parameters"}}) {
        ASSERT_TRUE(writeNavCache(first.cachePath, first.hash, *crafted));
        NavMeshData read;
        EXPECT_FALSE(readNavCache(first.cachePath, first.hash, read, why));
        // Here the whole reason must match, not just a part of it.
        EXPECT_EQ(why, refusal);
    }
}
