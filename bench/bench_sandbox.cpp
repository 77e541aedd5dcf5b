// One frame of the Sandbox practice scene: thirty-five walkers on the crowd, their animators, the
// physics world with vehicles and a ragdoll, the walking character and the IK pass.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/system/application.h"

namespace {

// `camerasOn` false: every camera disabled, so the frame shows what preparing the cameras costs.
void sandboxFrame(benchmark::State& state, bool camerasOn) {
    platform::setLogToStandardError(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday-bench-sandbox";
    std::filesystem::create_directories(data);
    platform::application().setDataFolder(data);
    platform::Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    if (!engine.scenes().loadNow("Sandbox")) {
        state.SkipWithError("the Sandbox scene did not load");
        return;
    }
    // Past the start-up: walkers placed and on their way, the ragdoll released, the character walking.
    for (int i = 0; i < 60 * 5; ++i) engine.frame(1.0 / 60);
    platform::input().setAxisOverride("Vertical", 0.5f);
    platform::input().setAxisOverride("Horizontal", 0.3f);
    if (!camerasOn)
        for (platform::Camera* camera : platform::Camera::allEnabled()) camera->setEnabled(false);
    for (auto _ : state) engine.frame(1.0 / 60);
    // Game seconds per real second at the fixed 1/60 s frame.
    state.counters["game_speed"] = benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
void BM_SandboxFrame(benchmark::State& state) { sandboxFrame(state, true); }
void BM_SandboxFrameCamerasOff(benchmark::State& state) { sandboxFrame(state, false); }
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrameCamerasOff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
