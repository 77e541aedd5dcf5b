// The levels in numbers: one headless frame of play in the busiest levels, their own walkers,
// companions and footprint trails included, next to a quiet one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ambient/environment_characters_behaviour_script.h"
#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav.h"
#include "platform/system/application.h"

#include "level_in_play.h"

namespace {

// Level index in play for two seconds (walkers on their way, a trail being laid), then timed.
void BM_LevelFrameInPlay(benchmark::State& state) {
    platform::LogCapture quiet;
    const auto data = std::filesystem::temp_directory_path() / "mallday_bench_levels";
    std::filesystem::create_directories(data);
    platform::application().setDataFolder(data);
    platform::Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    if (!startLevelInPlay(engine, int(state.range(0)), state)) return;
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["walkers"] = double(engine.scenes().findComponents<EnvironmentCharactersBehaviourScript>().size());
    state.counters["agents_on_crowd"] = engine.system<platform::NavigationSystem>()->agentsOnCrowd();
}
// 15: the busy pavements; 0: the friend and the footprint trail; 1: the buggy among the crowd.
BENCHMARK(BM_LevelFrameInPlay)->Arg(15)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
