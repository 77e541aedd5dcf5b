// How fast the player gets to the screens: a cold start to the first drawn frame of "Splash" in
// a window (run under `xvfb-run -a`; skipped without a display), a headless start to "Menus"
// ready for input, and a press on a level button to the first frame of "Gameplay" in play, the
// asynchronous load included. Each iteration builds the engine the way the game does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_api.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void openSettings() {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday_bench_screens";
    std::filesystem::create_directories(data);
    settings().open((data / "settings.db").string());
}

void BM_ColdStartToFirstSplashFrameInAWindow(benchmark::State& state) {
    LogCapture quiet;
    openSettings();
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double setUpMs = 0.0, firstFrameMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto engine = std::make_unique<Engine>();
        LaunchOptions options;
        setUpEngine(*engine, options);
        setUpMs += ms(Clock::now() - start);
        RenderSystem* render = engine->system<RenderSystem>();
        if (!render->window() || render->window()->offscreen() || !render->renderer().drawsPixels()) {
            state.SkipWithError("no display to open a window on (run under xvfb-run -a)");
            break;
        }
        if (!engine->scenes().loadNow("Splash")) {
            state.SkipWithError("the Splash scene did not load");
            break;
        }
        const Clock::time_point frameStart = Clock::now();
        engine->frame(kFrame);
        glFinish();  // the first frame drawn, not just handed to the driver
        firstFrameMs += ms(Clock::now() - frameStart);
        state.PauseTiming();  // closing the window is not part of starting
        engine.reset();
        state.ResumeTiming();
    }
    // Where the start goes: the window, GL context and systems, then the first frame itself.
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["set_up_ms"] = setUpMs / n;
    state.counters["first_frame_ms"] = firstFrameMs / n;
    settings().close();
}

void BM_HeadlessStartToMenusReady(benchmark::State& state) {
    LogCapture quiet;
    openSettings();
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        LaunchOptions options;
        options.headless = true;
        setUpEngine(*engine, options);
        if (!engine->scenes().loadNow("Menus")) {
            state.SkipWithError("the Menus scene did not load");
            break;
        }
        engine->frame(kFrame);  // the main menu's first frame: music, time scale, icons
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    settings().close();
}

void BM_LevelPressToFirstGameplayFrame(benchmark::State& state) {
    LogCapture quiet;
    openSettings();
    Engine engine;
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
    UiSystem* ui = engine.system<UiSystem>();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadNow("Menus");
        engine.frame(kFrame);
        ui->pressWidget(*engine.scenes().find("MenusUI/MainMenuScreen/Play"));
        engine.frame(kFrame);
        SceneObject* level = engine.scenes().find("MenusUI/LevelSelection/LevelButtons/Level1");
        state.ResumeTiming();
        ui->pressWidget(*level);
        frames = 0;
        while (engine.scenes().active()->name() != "Gameplay" || engine.scenes().loadPending()) {
            engine.frame(kFrame);
            ++frames;
        }
        engine.frame(kFrame);  // the HUD's first frame: the objective dialog opens
        ++frames;
    }
    state.counters["frames"] = frames;
    settings().close();
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstSplashFrameInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HeadlessStartToMenusReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelPressToFirstGameplayFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
