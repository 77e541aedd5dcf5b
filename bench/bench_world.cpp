// The world in numbers: loading "Gameplay" with level 12 (file, world, navmesh from its cache),
// building the world's navmesh with no cache, one headless frame of play with every walker, and
// drawing the town and the mall at 1280 x 720 in a window (run under `xvfb-run -a`; without a
// display the window cases are skipped).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <glm/vec3.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "app/game_setup.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/io/io.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/render/gl_api.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "platform/system/application.h"
#include "platform/ui/ui.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_session_manager.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kLevel = 12;

// A data folder of its own, so the navmesh cache is this benchmark's.
fs::path benchData(const char* name) {
    const fs::path data = fs::temp_directory_path() / name;
    fs::create_directories(data);
    application().setDataFolder(data);
    return data;
}

bool loadLevel(Engine& engine) {
    KelSessionManager::_selectedLvl = kLevel;
    return engine.scenes().loadNow("Gameplay");
}

void BM_LoadGameplayLevel12(benchmark::State& state) {
    LogCapture quiet;
    benchData("mallday_bench_world_load");
    Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    auto* nav = engine.system<NavigationSystem>();
    loadLevel(engine);
    nav->hasMesh();  // the first load writes the cache; every timed one reads it
    for (auto _ : state) {
        if (!loadLevel(engine) || !nav->hasMesh()) state.SkipWithError("Gameplay did not load with its navmesh");
    }
    state.counters["navmesh_from_cache"] = nav->lastBuild().fromCache ? 1 : 0;
    state.counters["navmesh_ms"] = nav->lastBuild().seconds * 1000.0;
}
BENCHMARK(BM_LoadGameplayLevel12)->Unit(benchmark::kMillisecond);

void BM_WorldNavmeshFirstBuild(benchmark::State& state) {
    LogCapture quiet;
    application().setDataFolder({});
    Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    auto* nav = engine.system<NavigationSystem>();
    nav->setCacheFolder("");
    loadLevel(engine);
    for (auto _ : state) nav->rebuild();
    state.counters["tiles"] = nav->lastBuild().tiles;
    state.counters["polygons"] = nav->lastBuild().polygons;
    state.counters["source_triangles"] = nav->lastBuild().triangles;
}
BENCHMARK(BM_WorldNavmeshFirstBuild)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameWithAllWalkers(benchmark::State& state) {
    LogCapture quiet;
    benchData("mallday_bench_world_frame");
    Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    loadLevel(engine);
    engine.frame(1.0 / 60);
    KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // walkers placed and on their way
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["walkers"] = double(engine.scenes().findComponents<EnvironmentCharactersBehaviourScript>().size());
    state.counters["agents_on_crowd"] = engine.system<NavigationSystem>()->agentsOnCrowd();
}
BENCHMARK(BM_GameplayFrameWithAllWalkers)->Unit(benchmark::kMicrosecond);

// CPU seconds of every thread of the process (the driver's rasteriser threads too).
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The game's systems around a 1280 x 720 window with vsync off, or the reason there is none.
struct WorldWindow {
    Engine engine;
    RenderSystem* render = nullptr;
    std::string skip;

    WorldWindow() {
        registerGameComponents();
        // The game's systems less the button keys, web requests, ads and inspector, which draw
        // nothing of the world; sound plays into the null device.
        render =
            installSystems(
                engine, {.facilities = Facility::Drawing | Facility::Input | Facility::Widgets | Facility::Physics |
                                       Facility::Navigation | Facility::Animation | Facility::Sound | Facility::Scenes,
                         .drawing = RenderSystem::Mode::Window,
                         .window = {.width = 1280, .height = 720, .vsync = false},
                         .assetsFolder = assetsFolder(),
                         .navmeshCache = (benchData("mallday_bench_world_window") / "navmesh").string()})
                .render;
        Window* window = render->window();
        if (!window || !render->renderer().drawsPixels() || window->offscreen())
            skip = "no display to open a window on (run under xvfb-run -a)";
    }
};

// Level 12 in play, the walking camera held at a view: the town from Main Street, or the mall hall.
void drawView(benchmark::State& state, glm::vec3 at, glm::vec3 euler) {
    LogCapture quiet;
    WorldWindow run;
    if (!run.skip.empty()) {
        state.SkipWithError(run.skip.c_str());
        return;
    }
    if (!loadLevel(run.engine)) {
        state.SkipWithError("Gameplay did not load");
        return;
    }
    run.engine.frame(1.0 / 60);
    KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
    SceneObject* camera = run.engine.scenes().find("TPCamera");
    for (Component* c : {camera->getComponent("smoothFollowPosition"), camera->getComponent("MouseLookCamera")})
        if (c) c->setEnabled(false);
    camera->transform().setPosition(at);
    camera->transform().setEulerDegrees(euler);
    for (int i = 0; i < 30; ++i) run.engine.frame(1.0 / 60);
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        run.engine.frame(1.0 / 60);
        glFinish();
    }
    // What a frame costs in all threads (the software rasteriser's too): steadier than wall time
    // on a busy machine.
    state.counters["cpu_ms_all_threads"] =
        (processCpuSeconds() - cpuBefore) * 1000.0 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const RenderStats& stats = run.render->renderer().stats();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["meshes"] = stats.meshDraws;
    state.counters["hidden_meshes"] = stats.hiddenMeshDraws;
}

void BM_DrawTownFromMainStreet(benchmark::State& state) { drawView(state, {1.5f, 5, -40}, {12, 0, 0}); }
void BM_DrawMallHall(benchmark::State& state) { drawView(state, {0, 5, 72}, {18, 0, 0}); }
BENCHMARK(BM_DrawTownFromMainStreet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawMallHall)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
