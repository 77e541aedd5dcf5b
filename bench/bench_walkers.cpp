// One headless frame with N ambient walkers, each from the game's walker template patrolling a
// 3 m square route in a 5 m cell of its own on a square floor that grows with them (the same
// crowding at every size): what the crowd, the walkers' logic, their animators and their
// kinematic capsules cost as the crowd grows. "us_per_walker" is the frame less the floor's frame
// without walkers, shared out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav.h"
#include "platform/system/application.h"

namespace fs = std::filesystem;

namespace {

constexpr float kCell = 5.0f;  // metres of floor each walker has to itself
constexpr float kLeg = 3.0f;   // the side of its square route

// A scene file of `walkers` walkers on a walkable square, in an assets folder beside the real one.
std::string writeScene(const fs::path& folder, int walkers) {
    const int side = std::max(1, int(std::ceil(std::sqrt(double(walkers)))));
    const float half = kCell * float(side) * 0.5f;
    const float size = 2.0f * half + 10.0f;
    nlohmann::json sun = {{"name", "Sun"}, {"rotation", {50, -30, 0}}, {"components", {{{"type", "SceneLighting"}}}}};
    nlohmann::json camera = {{"name", "MainCamera"},
                             {"tag", "MainCamera"},
                             {"position", {0, 30, -half - 20}},
                             {"rotation", {24, 0, 0}},
                             {"components", {{{"type", "Camera"}}}}};
    nlohmann::json floor = {{"name", "Floor"},
                            {"components",
                             {{{"type", "MeshRenderer"}, {"shape", 1}, {"size", {size, 0, size}}, {"drawOrder", 1}},
                              {{"type", "NavMeshSource"}, {"shape", 1}, {"size", {size, 0, size}}},
                              {{"type", "BoxCollider"}, {"centre", {0, -0.5, 0}}, {"size", {size, 1, size}}}}}};
    nlohmann::json routes = {{"id", "routes"}, {"name", "Routes"}, {"children", nlohmann::json::array()}};
    nlohmann::json crowd = {{"name", "Walkers"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < walkers; ++i) {
        const float x = -half + kCell * (float(i % side) + 0.2f);
        const float z = -half + kCell * (float(i / side) + 0.2f);
        const float leg = kLeg;
        nlohmann::json route = {{"name", "Route" + std::to_string(i)}, {"children", nlohmann::json::array()}};
        const float corners[4][2] = {{0, 0}, {leg, 0}, {leg, leg}, {0, leg}};
        for (int c = 0; c < 4; ++c)
            route["children"].push_back(
                {{"name", "P" + std::to_string(c)}, {"position", {x + corners[c][0], 0, z + corners[c][1]}}});
        routes["children"].push_back(route);
        crowd["children"].push_back({{"template", "walker"},
                                     {"name", "Walker" + std::to_string(i)},
                                     {"position", {x, 0, z}},
                                     {"components",
                                      {{{"type", "EnvironmentCharactersBehaviourScript"},
                                        {"currentType", 0},
                                        {"pointz", "#routes"},
                                        {"charNo", i}}}}});
    }
    const std::string name = "Walkers" + std::to_string(walkers);
    nlohmann::json scene = {{"objects", {sun, camera, floor, routes, crowd}}};
    std::ofstream(folder / "scenes" / (name + ".json")) << scene.dump();
    return name;
}

// An assets folder whose scenes are the benchmark's and whose everything else is the game's.
fs::path assetsWithWalkerScenes() {
    static const fs::path folder = [] {
        const fs::path real = assetsFolder();
        const fs::path made = fs::temp_directory_path() / "mallday-bench-walkers-assets";
        fs::remove_all(made);
        fs::create_directories(made / "scenes");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), made / entry.path().filename());
        return made;
    }();
    return folder;
}

// Runs the scene with `walkers` walkers, after they set off: under the benchmark's loop when
// `state` is given, else for `frames` frames. Returns microseconds per frame (-1: no scene).
double frameOfWalkers(benchmark::State* state, int walkers, int frames) {
    const fs::path assets = assetsWithWalkerScenes();
    const std::string scene = writeScene(assets, walkers);
    setenv("MALLDAY_ASSETS", assets.c_str(), 1);
    const fs::path data = fs::temp_directory_path() / "mallday-bench-walkers-data";
    fs::create_directories(data);
    platform::application().setDataFolder(data);
    double micros = -1.0;
    {
        platform::Engine engine;
        LaunchOptions options;
        options.headless = true;
        setUpEngine(engine, options);
        if (engine.scenes().loadNow(scene)) {
            for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // every walker placed and walking
            const auto start = std::chrono::steady_clock::now();
            std::int64_t ran = 0;
            if (state) {
                for (auto _ : *state) engine.frame(1.0 / 60);
                ran = std::int64_t(state->iterations());
                if (auto* nav = engine.system<platform::NavigationSystem>())
                    state->counters["on_crowd"] = nav->agentsOnCrowd();
            } else {
                for (; ran < frames; ++ran) engine.frame(1.0 / 60);
            }
            const double total =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            micros = ran > 0 ? total / double(ran) : -1.0;
        } else if (state) {
            state->SkipWithError("the walkers' scene did not load");
        }
    }
    unsetenv("MALLDAY_ASSETS");
    return micros;
}

void BM_WalkersFrame(benchmark::State& state) {
    platform::setLogToStandardError(false);
    static const double empty = frameOfWalkers(nullptr, 0, 600);
    const int walkers = int(state.range(0));
    const double frame = frameOfWalkers(&state, walkers, 0);
    state.counters["empty_frame_us"] = empty;
    if (frame >= 0.0) state.counters["us_per_walker"] = (frame - empty) / walkers;
}

}  // namespace

BENCHMARK(BM_WalkersFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
