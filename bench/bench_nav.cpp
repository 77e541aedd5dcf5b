// Navigation costs: building the mesh of a 60 x 60 m floor with 24 boxes, path queries on it, and
// one update of a crowd of 60 agents.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/nav/nav.h"

using namespace platform;

namespace {

struct Floor {
    Floor() {
        setLogToStandardError(false);
        // Path searches only: navigation alone.
        nav = installNavigation(engine);
        Scene& scene = engine.scenes().createEmpty("Bench");
        auto* ground = scene.createObject("Floor")->addComponent<NavMeshSource>();
        ground->shape = NavMeshSource::Shape::Plane;
        ground->size = {60.0f, 0.0f, 60.0f};
        // 24 boxes in a 6 x 4 grid, 2 m across, leaving lanes between them.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 4; ++j) {
                SceneObject* box = scene.createObject("Box");
                box->transform().setPosition({-25.0f + float(i) * 10.0f, 1.0f, -18.0f + float(j) * 12.0f});
                auto* source = box->addComponent<NavMeshSource>();
                source->size = {2.0f, 2.0f, 2.0f};
                source->walkable = false;
            }
        nav->rebuild();
    }
    Engine engine;
    NavigationSystem* nav = nullptr;
    Scene* scene() { return engine.scenes().active(); }
};

// `threads` as NavBuildSettings::buildThreads. The peer comparison takes the one-thread build
// (Godot bakes on one); the game builds on as many as the machine has.
void navmeshBuild(benchmark::State& state, int threads) {
    Floor floor;
    NavBuildSettings settings = floor.nav->buildSettings();
    settings.buildThreads = threads;
    floor.nav->setBuildSettings(settings);
    for (auto _ : state) benchmark::DoNotOptimize(floor.nav->rebuild());
    state.counters["polygons"] = floor.nav->lastBuild().polygons;
    state.counters["tiles"] = floor.nav->lastBuild().tiles;
}
void BM_NavmeshBuild(benchmark::State& state) { navmeshBuild(state, 1); }
void BM_NavmeshBuildThreaded(benchmark::State& state) { navmeshBuild(state, 0); }
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavmeshBuildThreaded)->Unit(benchmark::kMillisecond);

void BM_NavmeshReadFromCache(benchmark::State& state) {
    Floor floor;
    auto dir = std::filesystem::temp_directory_path() / "mallday-bench-nav";
    floor.nav->setCacheFolder(dir.string());
    floor.nav->rebuild();  // writes the file
    for (auto _ : state) benchmark::DoNotOptimize(floor.nav->rebuild());
    if (!floor.nav->lastBuild().fromCache) state.SkipWithError("the cache was not used");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavmeshReadFromCache)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    Floor floor;
    floor.nav->setRandomSeed(1);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 256; ++i) pairs.emplace_back(*floor.nav->randomPoint(), *floor.nav->randomPoint());
    std::size_t i = 0, corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        NavPath path = floor.nav->findPath(from, to);
        corners += path.points.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners/path"] = double(corners) / double(state.iterations());
}
BENCHMARK(BM_PathQuery);

void BM_CrowdUpdate60(benchmark::State& state) {
    Floor floor;
    floor.nav->setRandomSeed(2);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = floor.scene()->createObject("Walker");
        o->transform().setPosition(*floor.nav->randomPoint());
        agents.push_back(o->addComponent<NavAgent>());
    }
    auto retarget = [&] {
        for (NavAgent* a : agents) a->setDestination(*floor.nav->randomPoint());
    };
    retarget();
    int frame = 0;
    for (auto _ : state) {
        // New goals every 5 seconds of walking, so the crowd keeps moving and planning.
        if (++frame % 300 == 0) {
            state.PauseTiming();
            retarget();
            state.ResumeTiming();
        }
        floor.nav->update(1.0 / 60.0);
    }
    state.counters["agents"] = floor.nav->agentsOnCrowd();
}
BENCHMARK(BM_CrowdUpdate60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
