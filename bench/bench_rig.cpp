// The Rig practice yard: one headless frame of the third-person rig walking under its orbit camera,
// and the same frame drawn at 1280×720 (offscreen, llvmpipe where there is no GPU).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/system/application.h"

namespace {

void rigFrame(benchmark::State& state, platform::RenderSystem::Mode mode) {
    platform::setLogToStandardError(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday-bench-rig";
    std::filesystem::create_directories(data);
    platform::application().setDataFolder(data);
    platform::Engine engine;
    LaunchOptions options;
    options.headless = mode == platform::RenderSystem::Mode::Headless;
    setUpEngine(engine, options);
    if (!engine.scenes().loadNow("Rig")) {
        state.SkipWithError("the Rig scene did not load (or no display to draw on)");
        return;
    }
    // The character walking in a circle: the rig, the camera's wall test and the animator all work.
    platform::input().setAxisOverride("Vertical", 1.0f);
    platform::input().setAxisOverride("Horizontal", 0.4f);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}

void BM_RigFrameHeadless(benchmark::State& state) { rigFrame(state, platform::RenderSystem::Mode::Headless); }
void BM_RigFrameDrawn(benchmark::State& state) { rigFrame(state, platform::RenderSystem::Mode::Window); }

BENCHMARK(BM_RigFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RigFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
