// Drawing speed in a real window (run under `xvfb-run -a` with Mesa's software driver, no GPU):
// a bare full-screen textured quad (the reference: what one filled screen costs this driver), the
// "Menus" scene as the game sets it up, the same with the inspector open, the town block of 200
// buildings and 30 figures, the "Sandbox" practice scene, and level 1 (the buggy ride in the
// mall) and level 15 (the busy pavements) in play, at 1280 x 720 with vsync off. Cases after the quad report "of_quad": their frame rate as a
// share of the quad's in the same run.
// The "fps" counter is frames per second of wall time, each frame finished and swapped; "cpu_ms_all_threads" is the CPU time of a
// frame in all threads, the software rasteriser's included. Without a display the cases are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include "app/game_setup.h"
#include "app/launch_options.h"
#include "level_in_play.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/devtools/devtools.h"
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
#include "town_block.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double quadFps = 0.0;  // the reference case's frame rate in this run; 0 until it has run

// The game's systems around a window with vsync off, or the reason there is none.
struct WindowRun {
    Engine engine;
    RenderSystem* render = nullptr;
    std::string skip;

    // The menus need no world; the Sandbox adds the world, the crowd and the poses. Sound plays
    // into the null device, so the figures hold no mixing.
    explicit WindowRun(Facilities world = Facilities::none()) {
        render = installSystems(engine, {.facilities = Facility::Drawing | Facility::Input | Facility::Widgets |
                                                       Facility::Sound | Facility::Scenes | world,
                                         .drawing = RenderSystem::Mode::Window,
                                         .window = {.width = kWidth, .height = kHeight, .vsync = false},
                                         .assetsFolder = assetsFolder()})
                     .render;
        Window* window = render->window();
        if (!window || !render->renderer().drawsPixels() || window->offscreen())
            skip = "no display to open a window on (run under xvfb-run -a)";
    }
};

// CPU seconds of every thread of the process (the driver's rasteriser threads too).
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void measure(benchmark::State& state, Engine& engine, RenderSystem& render) {
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
        glFinish();  // count the drawing itself, not just handing it to the driver
    }
    // What a frame costs in all threads: steadier than wall time on a busy machine.
    state.counters["cpu_ms_all_threads"] =
        (processCpuSeconds() - cpuBefore) * 1000.0 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const Window* window = render.window();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    const RenderStats& stats = render.renderer().stats();
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["hidden_meshes"] = double(stats.hiddenMeshDraws);
    state.counters["pixels_w"] = double(window->drawableSize().x);
    state.SetLabel(window->videoDriver() + ", " + window->glRenderer());
}

void measure(benchmark::State& state, WindowRun& run) { measure(state, run.engine, *run.render); }

// Frames per second of wall time over the timed loop, for the share of the quad's rate.
void shareOfQuad(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds <= 0.0 || state.iterations() == 0) return;
    const double fps = double(state.iterations()) / seconds;
    if (quadFps > 0.0) state.counters["of_quad"] = fps / quadFps;
}

// The reference: one screen-filling textured quad a frame through the renderer's 2D pass, in a
// window with no scene, no widgets and nothing else: the most any scene's frame rate could be.
void BM_TexturedQuadWindow(benchmark::State& state) {
    LogCapture quiet;
    WindowRun run;
    if (!run.skip.empty()) {
        state.SkipWithError(run.skip.c_str());
        return;
    }
    ImageData image(256, 256);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, ((x / 32 + y / 32) % 2) ? Color{0.9f, 0.8f, 0.3f, 1.0f} : Color{0.2f, 0.4f, 0.7f, 1.0f});
    const TextureRef texture = makeTexture(std::move(image));
    run.render->add2DLayer([&](Renderer& renderer) {
        const glm::ivec2 size = run.render->screenSize();
        renderer.drawImage({0.0f, 0.0f, float(size.x), float(size.y)}, texture);
    });
    run.engine.scenes().createEmpty("Quad");
    const auto start = std::chrono::steady_clock::now();
    measure(state, run);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0.0) quadFps = double(state.iterations()) / seconds;
}

void menus(benchmark::State& state, bool inspectorOpen) {
    LogCapture quiet;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday_bench_window";
    std::filesystem::create_directories(data);
    settings().open((data / "settings.db").string());
    registerGameComponents();
    WindowRun run;
    if (!run.skip.empty()) {
        state.SkipWithError(run.skip.c_str());
        return;
    }
    if (!run.engine.scenes().loadNow("Menus")) {
        state.SkipWithError("the Menus scene did not load");
        return;
    }
    if (inspectorOpen) {
        Inspector* inspector = installInspector(run.engine);
        if (!inspector) {
            state.SkipWithError("no inspector");
            return;
        }
        inspector->setVisible(true);
        inspector->select(run.engine.scenes().find("MenusUI/SettingsScreen/Panel/SoundToggle"));
    }
    const auto start = std::chrono::steady_clock::now();
    measure(state, run);
    shareOfQuad(state, start);
    settings().close();
}

void BM_MenusWindow(benchmark::State& state) { menus(state, false); }
void BM_MenusWindowWithInspector(benchmark::State& state) { menus(state, true); }

// The Sandbox practice scene as the game runs it: the walkers, vehicles, physics and the walking
// character, drawn by its main camera.
void BM_SandboxWindow(benchmark::State& state) {
    LogCapture quiet;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday_bench_window_sandbox";
    std::filesystem::create_directories(data);
    settings().open((data / "settings.db").string());
    registerGameComponents();
    WindowRun run(Facility::Physics | Facility::Navigation | Facility::Animation);
    if (!run.skip.empty()) {
        state.SkipWithError(run.skip.c_str());
        return;
    }
    if (!run.engine.scenes().loadNow("Sandbox")) {
        state.SkipWithError("the Sandbox scene did not load");
        return;
    }
    for (int i = 0; i < 60 * 2; ++i) run.engine.frame(1.0 / 60);  // walkers placed and on their way
    const auto start = std::chrono::steady_clock::now();
    measure(state, run);
    shareOfQuad(state, start);
    state.counters["meshes"] = double(run.render->renderer().stats().meshDraws);
    settings().close();
}

// A level as the game plays it, every facility the game sets up included: selected, its
// objective dialog confirmed, two seconds in play (walkers on their way), then timed.
void BM_LevelWindow(benchmark::State& state) {
    LogCapture quiet;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "mallday_bench_window_level";
    std::filesystem::create_directories(data);
    application().setDataFolder(data);
    Engine engine;
    LaunchOptions options;
    setUpEngine(engine, options);
    auto* render = engine.system<RenderSystem>();
    Window* window = render->window();
    if (!window || !render->renderer().drawsPixels() || window->offscreen()) {
        state.SkipWithError("no display to open a window on (run under xvfb-run -a)");
        return;
    }
    SDL_GL_SetSwapInterval(0);  // as the other cases: vsync off
    if (!startLevelInPlay(engine, int(state.range(0)), state)) return;
    measure(state, engine, *render);
    state.counters["meshes"] = double(render->renderer().stats().meshDraws);
}

void BM_TownBlockWindow(benchmark::State& state) {
    LogCapture quiet;
    WindowRun run;
    if (!run.skip.empty()) {
        state.SkipWithError(run.skip.c_str());
        return;
    }
    town::buildScene(run.engine.scenes().createEmpty("Town"));
    measure(state, run);
    state.counters["meshes"] = double(run.render->renderer().stats().meshDraws);
}

}  // namespace

BENCHMARK(BM_TexturedQuadWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenusWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenusWindowWithInspector)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownBlockWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelWindow)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
