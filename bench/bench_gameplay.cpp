// Loading the Gameplay scene file, a frame of it in play, and a headless run from start to exit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "screens/kel_game_play_ui_manager.h"

namespace {

// Times the Gameplay scene at three levels. Two cases set up a headless engine in this process:
// one repeats the load, the other loads once, starts play and then times single frames. The last
// case launches the built program through the shell, so process start, engine set-up and exit all
// count.
void BM_LoadGameplayScene(benchmark::State& state) {
    platform::setLogToStandardError(false);
    platform::Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    for (auto _ : state) {
        if (!engine.scenes().loadNow("Gameplay")) state.SkipWithError("the Gameplay scene did not load");
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameInPlay(benchmark::State& state) {
    platform::setLogToStandardError(false);
    platform::Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    engine.scenes().loadNow("Gameplay");
    engine.frame(1.0 / 60);
    // Confirms the objectives panel before timing starts; the manager is reached through a static
    // pointer, so the scene has to be loaded first.
    KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
    for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_GameplayFrameInPlay)->Unit(benchmark::kMicrosecond);

// The whole process: start, load Gameplay, one frame, exit.
void BM_HeadlessStartToExit(benchmark::State& state) {
    std::string data = (std::filesystem::temp_directory_path() / "mallday-bench-start").string();
    std::string command = std::string(MALLDAY_BINARY) + " --headless --scene Gameplay --seconds 0.0167 --data-dir " +
                          data + " 2>/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("mallday failed");
    }
    // Removed after the loop, so all the runs share one data folder and the clean-up is not timed.
    std::filesystem::remove_all(data);
}
// A fixed count keeps the library from choosing its own number of process launches.
BENCHMARK(BM_HeadlessStartToExit)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
