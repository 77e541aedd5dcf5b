// The builders with numbers a designer might mistype: each still builds a sound mesh (indices in
// range, every position finite), keeps its geometry in bounds, and lays out what it promises.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ambient/world/world.h"
#include "platform/base/log.h"

using world::WorldPieces;

namespace {

// Drives the world builders on their own, with no engine or scene: a test sets a builder's public
// fields, calls build with a fresh WorldPieces, and inspects the meshes or colliders gathered
// there. The first test sends a table of bad settings through one shared set of checks, where
// finite() catches NaN and infinity in the positions and passes a mesh that has none. The other
// two use sensible settings and compare bay positions, collider counts and street length with
// numbers that can be worked out by hand.
bool finite(const platform::MeshData& mesh) {
    for (const glm::vec3& p : mesh.positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

TEST(WorldBuilders, MistypedNumbersStillBuildSoundBoundedMeshes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // A factory rather than a builder, so one table can hold different builder types behind
        // the base pointer, and each is made only when its case runs, under that case's trace.
        std::function<std::unique_ptr<world::WorldBuilder>()> make;
        float maxExtent;  // no vertex further than this from the origin
    };
    const Case cases[] = {
        {"street of zero length",
         [] {
             auto b = std::make_unique<StreetBuilder>();
             // With both ends equal the street has no direction, and normalising a zero vector
             // would put NaN into the positions.
             b->to = b->from;
             return b;
         },
         20},
        {"street with negative width and gaps past its end",
         [] {
             auto b = std::make_unique<StreetBuilder>();
             b->width = -4;
             // Values pair up as start and end, so 30 to 80 is a gap and 10 is left over.
             b->gaps = {30, 80, 10};  // an odd count: the last one has no end
             b->crossings = {-5, 400};
             return b;
         },
         60},
        {"house of zero size",
         [] {
             auto b = std::make_unique<HouseBuilder>();
             b->size = {0, 0, 0};
             b->yardDepth = -3;
             return b;
         },
         10},
        {"shop selling goods 99",
         [] {
             auto b = std::make_unique<ShopBuilder>();
             b->goods = 99;
             b->shelfRows = 40;
             return b;
         },
         20},
        {"shelf with a hundred levels",
         [] {
             auto b = std::make_unique<ShelfBuilder>();
             b->levels = 100;
             b->goods = -1;
             return b;
         },
         10},
        {"parking of no size",
         [] {
             auto b = std::make_unique<ParkingBuilder>();
             b->size = {0, 0};
             b->parkedCars = {-1, 0, 500};
             return b;
         },
         10},
        {"hall with an entrance wider than itself",
         [] {
             auto b = std::make_unique<MallHallBuilder>();
             b->entranceWidth = 500;
             return b;
         },
         80},
        {"food court with absurd counts",
         [] {
             auto b = std::make_unique<FoodCourtBuilder>();
             b->tableColumns = 1000;
             b->tableRows = -2;
             b->stalls = 99;
             return b;
         },
         40},
        {"checkout of no counters",
         [] {
             auto b = std::make_unique<CheckoutBuilder>();
             b->counters = 0;
             return b;
         },
         10},
        {"lane of one point",
         [] {
             auto b = std::make_unique<LaneBuilder>();
             // One point makes no leg. The limit of 0 plus the slack of 1 admits the point itself
             // at (1, 1) but no width laid round it.
             b->points = {{1, 0, 1}};
             return b;
         },
         0},
        {"lane doubling back on itself",
         [] {
             auto b = std::make_unique<LaneBuilder>();
             // The repeated point gives a first leg of zero length, and closing the lane runs it
             // straight back over its last leg, a half turn at which a mitred corner would have no
             // finite length.
             b->points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}};
             b->closed = true;
             return b;
         },
         15},
        {"tree row with no spacing",
         [] {
             auto b = std::make_unique<TreeRowBuilder>();
             // Dividing the row's length by this gives no finite count, and stepping by it never
             // reaches the end.
             b->row.spacing = 0;
             return b;
         },
         30},
        {"lamp row over a kilometre",
         [] {
             auto b = std::make_unique<LampRowBuilder>();
             b->row.to = {0, 0, 1000};
             // NaN compares false with everything, so a plain test for spacing <= 0 would let it
             // through.
             b->row.spacing = nanf("");
             return b;
         },
         1100},
        {"street with numbers that are not numbers",
         [nan] {
             auto b = std::make_unique<StreetBuilder>();
             b->gaps = {nan, 10};
             b->crossings = {nan};
             b->kerbHeight = nan;
             b->pavement = nan;
             return b;
         },
         60},
        {"food court with a NaN aisle",
         [nan] {
             auto b = std::make_unique<FoodCourtBuilder>();
             b->aisle = nan;
             return b;
         },
         40},
        {"shelf of NaN height",
         [nan] {
             auto b = std::make_unique<ShelfBuilder>();
             b->height = nan;
             b->depth = nan;
             return b;
         },
         10},
        {"lane of NaN width",
         [nan] {
             auto b = std::make_unique<LaneBuilder>();
             b->points = {{0, 0, 0}, {0, 0, 10}};
             b->width = nan;
             return b;
         },
         80},
        {"trees of NaN height",
         [nan] {
             auto b = std::make_unique<TreeRowBuilder>();
             b->height = nan;
             return b;
         },
         30},
        {"ground patch of NaN size",
         [nan] {
             auto b = std::make_unique<GroundPatchBuilder>();
             b->size = {nan, 3};
             b->tile = 0.01f;
             return b;
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto builder = c.make();
        WorldPieces pieces;
        builder->build(pieces);
        for (const platform::MeshData* mesh : pieces.meshes()) {
            // Building nothing is an accepted answer to senseless numbers; only a mesh with
            // content has to pass valid().
            EXPECT_TRUE(mesh->empty() || mesh->valid(c.what));
            EXPECT_TRUE(finite(*mesh));
            EXPECT_LT(mesh->vertexCount(), 400000u) << "a mistyped count must not ask for millions of vertices";
            for (const glm::vec3& p : mesh->positions) {
                // The limit holds for x and z separately, with 1 m of slack, and height is not
                // bounded. ASSERT ends the whole test at the first stray vertex, so later cases do
                // not run, but a bad mesh does not report thousands of failures.
                ASSERT_LE(std::abs(p.x), c.maxExtent + 1);
                ASSERT_LE(std::abs(p.z), c.maxExtent + 1);
            }
        }
    }
}

TEST(WorldBuilders, ParkingBaysLieInsideTheAreaInTwoFacingRows) {
    ParkingBuilder parking;
    parking.size = {24, 20};
    parking.bayWidth = 3;
    parking.bayDepth = 5.5f;
    const int n = parking.baysPerRow();
    // 24 / 3 would fit 8 bays, yet 7 are expected, so a bay's width of the row's length stays
    // free.
    ASSERT_EQ(n, 7);
    for (int i = 0; i < 2 * n; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 c = parking.bayCentre(i);
        EXPECT_LE(std::abs(c.x) + parking.bayWidth / 2, parking.size.x / 2 + 1e-4);
        // Both rows sit against the long edges: 20 / 2 - 5.5 / 2 puts their centres at z = -7.25
        // and 7.25.
        EXPECT_NEAR(std::abs(c.z), parking.size.y / 2 - parking.bayDepth / 2, 1e-4);
        EXPECT_EQ(c.z < 0, i < n) << "bays 0..n-1 make the -z row";
        // Bays 0 and 7 each begin a row and have no neighbour before them to measure from.
        if (i % n) EXPECT_NEAR(c.x - parking.bayCentre(i - 1).x, parking.bayWidth, 1e-4);
    }
    // One collider for each parked car, and none for a bay index outside the rows.
    parking.parkedCars = {0, 13, 14, -1};
    WorldPieces pieces;
    parking.build(pieces);
    // Of the 14 bays, 0 is the first and 13 the last, while 14 and -1 fall just outside, which
    // leaves two.
    EXPECT_EQ(pieces.colliderCount(), 2);
}

TEST(WorldBuilders, StreetPavementsStopInTheirGapsAndTheStreetLiesAlongItsEnds) {
    StreetBuilder street;
    street.from = {-10, 0, 0};
    street.to = {30, 0, 0};  // along +x
    // Gaps are distances from the street's start: -10 + 15 = 5 and -10 + 25 = 15. Each pavement is
    // left with runs from 0 to 15 and from 25 to 40.
    street.gaps = {15, 25};  // a junction from 5 to 15 on the x axis
    WorldPieces pieces;
    street.build(pieces);
    // Two pavement runs on each side: four walkable boxes with colliders.
    EXPECT_EQ(pieces.colliderCount(), 4);
    // The length is end to end, 30 - (-10), and the gap takes nothing off it.
    EXPECT_NEAR(street.length(), 40, 1e-4);
}

}  // namespace
