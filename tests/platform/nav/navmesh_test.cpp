// The navigation mesh: paths round obstacles, point queries, building on load and the disk cache.
#include <fstream>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/nav/nav_test_scene.h"

using namespace platform;
using navtest::NavFixture;

TEST_F(NavFixture, PathGoesRoundTheWall) {
    NavPath path = nav->findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.found);
    EXPECT_FALSE(path.partial);
    ASSERT_GE(path.points.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.points.front().x, -5.0f, 0.05f);
    EXPECT_NEAR(path.points.back().x, 5.0f, 0.05f);
    // Round either end of the wall: at least out to z = 6 plus the agent radius and back.
    EXPECT_GT(path.length(), 2.0f * std::sqrt(5.0f * 5.0f + 6.4f * 6.4f) - 0.2f);
    for (std::size_t i = 1; i < path.points.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(navtest::insideWall(glm::mix(path.points[i - 1], path.points[i], t)));
}

// Two points in plain view of each other are joined by the straight line, also where the mesh's
// large polygons would lead a search over their edges round a corner of one. Every pair here is
// on one side of the wall, where nothing stands between them.
TEST_F(NavFixture, PointsInViewAreJoinedStraight) {
    nav->setRandomSeed(3);
    int pairs = 0;
    for (int i = 0; i < 400 && pairs < 60; ++i) {
        auto a = nav->randomPoint(), b = nav->randomPoint();
        ASSERT_TRUE(a && b);
        const bool west = a->x < -1.5f && b->x < -1.5f, east = a->x > 1.5f && b->x > 1.5f;
        if (!west && !east) continue;
        ++pairs;
        NavPath path = nav->findPath(*a, *b);
        ASSERT_TRUE(path.found);
        EXPECT_EQ(path.points.size(), 2u) << "from " << a->x << ", " << a->z << " to " << b->x << ", " << b->z;
        EXPECT_NEAR(path.length(), glm::distance(*a, *b), 0.05f);
    }
    EXPECT_GE(pairs, 40);
}

TEST_F(NavFixture, PointQueries) {
    auto onFloor = nav->nearestPoint({3, 1.5f, 3});
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.01f) << "points come out on the floor, not a voxel above it";
    EXPECT_NEAR(onFloor->x, 3.0f, 0.05f);
    EXPECT_FALSE(nav->nearestPoint({3, 30.0f, 3})) << "nothing within the search box";
    EXPECT_FALSE(nav->nearestPoint({0, 2.0f, 0}, glm::vec3(0.1f, 0.5f, 0.1f))) << "the wall's top is not walkable";

    nav->setRandomSeed(7);
    for (int i = 0; i < 50; ++i) {
        auto p = nav->randomPoint();
        ASSERT_TRUE(p);
        EXPECT_LE(std::abs(p->x), 10.0f);
        EXPECT_LE(std::abs(p->z), 10.0f);
        EXPECT_NEAR(p->y, 0.0f, 0.15f);
        EXPECT_FALSE(navtest::insideWall(*p));
    }
    for (int i = 0; i < 20; ++i) {
        auto near = nav->randomPointAround({-5, 0, 0}, 1.0f);
        ASSERT_TRUE(near);
        EXPECT_LE(glm::distance(*near, glm::vec3(-5, 0, 0)), 1.05f);
    }
}

TEST_F(NavFixture, GoalBehindAClosedWallGivesAPartialPath) {
    // A box pen around the goal: the path ends at the reachable point nearest it.
    for (float z : {-3.0f, 3.0f}) {
        SceneObject* side = scene->createObject("Pen");
        side->transform().setPosition({6, 1, z});
        auto* s = side->addComponent<NavMeshSource>();
        s->size = {7, 2, 1};
        s->walkable = false;
    }
    for (float x : {3.0f, 9.0f}) {
        SceneObject* side = scene->createObject("Pen");
        side->transform().setPosition({x, 1, 0});
        auto* s = side->addComponent<NavMeshSource>();
        s->size = {1, 2, 7};
        s->walkable = false;
    }
    NavPath path = nav->findPath({-8, 0, -8}, {6, 0, 0});
    ASSERT_TRUE(path.found);
    EXPECT_TRUE(path.partial);
    EXPECT_GT(glm::distance(path.points.back(), glm::vec3(6, 0, 0)), 2.0f);
}

TEST_F(NavFixture, LoadingASceneBuildsOnceAndTheCacheIsReused) {
    engine.scenes().setBuilder([](std::string_view, Scene& s) {
        navtest::buildFloorWithWall(s);
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    const NavBuildReport first = nav->lastBuild();
    EXPECT_TRUE(first.built) << "built by the load, before any frame";
    EXPECT_FALSE(first.fromCache);
    EXPECT_GT(first.polygons, 0);
    ASSERT_TRUE(std::filesystem::exists(first.cachePath));

    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    EXPECT_TRUE(nav->lastBuild().fromCache);
    EXPECT_EQ(nav->lastBuild().polygons, first.polygons);
    EXPECT_EQ(nav->lastBuild().hash, first.hash);
    EXPECT_TRUE(nav->findPath({-5, 0, 0}, {5, 0, 0}).found);

    // Other settings are another key: the old file is never used for them.
    NavBuildSettings settings = nav->buildSettings();
    settings.agentRadius = 0.6f;
    nav->setBuildSettings(settings);
    EXPECT_TRUE(nav->hasMesh());
    EXPECT_FALSE(nav->lastBuild().fromCache);
    EXPECT_NE(nav->lastBuild().hash, first.hash);
}

// Tiles built side by side come out byte for byte as built one after another: the cached file
// (every tile and its checksum) is the same, under the same key.
TEST_F(NavFixture, TilesBuiltOnSeveralThreadsAreTheSameAsOnOne) {
    auto buildOn = [&](int threads) {
        NavBuildSettings settings = nav->buildSettings();
        settings.tileSizeCells = 24;  // the floor in a grid of 5 x 5, some with the wall across them
        settings.buildThreads = threads;
        nav->setBuildSettings(settings);
        std::filesystem::remove_all(cacheDir);
        EXPECT_TRUE(nav->hasMesh());
        EXPECT_FALSE(nav->lastBuild().fromCache);
        std::ifstream in(nav->lastBuild().cachePath, std::ios::binary);
        return std::pair{nav->lastBuild().hash, std::vector<char>(std::istreambuf_iterator<char>(in), {})};
    };
    const auto [oneKey, oneFile] = buildOn(1);
    EXPECT_GT(nav->lastBuild().tiles, 16) << "enough tiles for every thread";
    for (int threads : {4, 0}) {
        const auto [key, file] = buildOn(threads);
        EXPECT_EQ(key, oneKey) << threads;
        EXPECT_TRUE(file == oneFile) << threads << " threads: another mesh";
    }
    EXPECT_FALSE(nav->findPath({-5, 0, 0}, {5, 0, 0}).points.size() < 3u);
}

TEST_F(NavFixture, DamagedCacheIsRebuiltNeverTrusted) {
    ASSERT_TRUE(nav->rebuild());
    const std::string path = nav->lastBuild().cachePath;
    const int polygons = nav->lastBuild().polygons;
    std::vector<char> good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(good.size(), 200u);

    struct Damage {
        const char* what;
        std::vector<char> (*apply)(std::vector<char>);
    };
    const Damage damages[] = {
        {"truncated",
         [](std::vector<char> b) {
             b.resize(b.size() / 2);
             return b;
         }},
        {"empty", [](std::vector<char>) { return std::vector<char>(); }},
        {"wrong magic",
         [](std::vector<char> b) {
             b[0] = 'X';
             return b;
         }},
        {"other version",
         [](std::vector<char> b) {
             b[4] ^= 0x7f;
             return b;
         }},
        {"other key",
         [](std::vector<char> b) {
             b[8] ^= 0x01;
             return b;
         }},
        {"flipped tile byte",
         [](std::vector<char> b) {
             b[b.size() - 40] ^= 0x20;
             return b;
         }},
        {"extra bytes",
         [](std::vector<char> b) {
             b.insert(b.end(), 16, '\0');
             return b;
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        {
            std::vector<char> bad = damage.apply(good);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bad.data(), std::streamsize(bad.size()));
        }
        LogCapture log;
        ASSERT_TRUE(nav->rebuild());
        EXPECT_FALSE(nav->lastBuild().fromCache);
        EXPECT_EQ(nav->lastBuild().polygons, polygons);
        EXPECT_TRUE(log.contains("rebuilding")) << "a damaged file is reported";
        // The rebuilt mesh was written back and is good again.
        ASSERT_TRUE(nav->rebuild());
        EXPECT_TRUE(nav->lastBuild().fromCache);
    }
}

TEST_F(NavFixture, SourcesChangedAfterLoadRebuildBeforeNextUse) {
    EXPECT_TRUE(nav->findPath({-5, 0, 0}, {5, 0, 0}).points.size() >= 3u);
    scene->find("Wall")->setActive(false);
    NavPath straight = nav->findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(straight.found);
    EXPECT_EQ(straight.points.size(), 2u) << "the wall is gone from the mesh";
}
