// One frame of the Sandbox practice scene: thirty-five walkers on the crowd, their animators, the
// physics world with vehicles and a ragdoll, the walking character and the IK pass.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.h"
#include "platform/system/application.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/input/input.h"

namespace {

void BM_SandboxFrame(benchmark::State& state) {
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
    for (auto _ : state) engine.frame(1.0 / 60);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
