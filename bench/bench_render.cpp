// Drawing speed on the off-screen GL surface (Mesa's llvmpipe, no GPU): a town block of 200
// buildings and 30 figures made of capsules, spheres and boxes at 1280 x 720, drawn straight
// through the renderer, with a HUD on top, and through the engine's frame with scene components.
// The "fps" counter is frames per second of wall time, the GPU work finished each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_api.h"
#include "platform/render/render.h"
#include "town_block.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
using namespace town;

CameraMatrices streetCamera() {
    return makeCameraMatrices(kCameraPosition, lookRotation(kCameraTarget - kCameraPosition), {60, 0.3f, 400},
                              {0, 0, kWidth, kHeight});
}

// One window and GL renderer for the whole run; each case says how it fared.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
    explicit Gl(int samples) {
        window = Window::open(
            {.width = kWidth, .height = kHeight, .multisamples = samples, .vsync = false, .offscreen = true}, &error);
        if (window) renderer = createGlRenderer(&error);
    }
};

void finishFrame(Gl& gl) {
    gl.window->present();
    glFinish();  // count the drawing itself, not just handing it to the driver
}

void drawHud(Renderer& r) {
    r.begin2D();
    r.fillRect(
        {20, 20, 260, 70},
        {.fill = Color::hex(0x1D3557, 0.85f), .cornerRadius = 16, .borderWidth = 3, .border = Color::hex(0xF1FAEE)});
    r.drawText("Time 423", {40, 36}, {.size = 30, .weight = FontWeight::Bold});
    r.drawImage({kWidth - 90.0f, 20, 64, 64}, builtinSprite(Sprite::Pause));
    r.drawImage({kWidth / 2.0f - 60, 20, 120, 120}, builtinSprite(Sprite::Ring),
                {.tint = Color::hex(0x06D6A0), .fill = ImageFill::Radial, .fillAmount = 0.6f});
    for (int i = 0; i < 20; ++i) r.drawImage({40.0f + i * 30.0f, kHeight - 60.0f, 24, 24}, builtinSprite(Sprite::Star));
    r.fillRect({60, kHeight - 260.0f, 180, 180}, {.fill = Color(1, 1, 1, 0.25f), .cornerRadius = 90});
    r.drawText("Drive to the mall and park the car in the marked bay.", {300, kHeight - 110.0f}, {.size = 22});
    r.end2D();
}

void renderTown(benchmark::State& state, int samples, bool hud) {
    static std::unique_ptr<Gl> gl;
    static int glSamples = -2;
    if (!gl || glSamples != samples) {
        LogCapture quiet;
        gl.reset();  // one window at a time
        gl = std::make_unique<Gl>(samples);
        glSamples = samples;
    }
    if (!gl->renderer) {
        state.SkipWithError(("no off-screen GL context: " + gl->error).c_str());
        return;
    }
    Renderer& r = *gl->renderer;
    const MeshRef box = sharedShapeMesh(MeshShape::Box, 1, 16);
    const MeshRef ground = makeMesh(makePlane({400, 400}));
    std::vector<std::pair<MeshRef, std::pair<Material, glm::mat4>>> draws;
    draws.push_back({ground, {Material{.color = Color::hex(0x8FBF6A), .drawOrder = 1}, glm::mat4(1.0f)}});
    for (const Placement& b : buildings())
        draws.push_back(
            {box, {Material{.color = b.color}, glm::scale(glm::translate(glm::mat4(1), b.position), b.size)}});
    for (int i = 0; i < kFigures; ++i)
        for (const Part& p : kFigureParts) {
            const float ratio = p.shape == MeshShape::Capsule ? p.size.y / p.size.x : 1.0f;
            const MeshRef mesh = sharedShapeMesh(p.shape, ratio, kFigureSegments);
            const glm::vec3 scale = p.shape == MeshShape::Box ? p.size : glm::vec3(p.size.x);
            draws.push_back({mesh,
                             {Material{.color = p.color},
                              glm::scale(glm::translate(glm::mat4(1), figurePosition(i) + p.offset), scale)}});
        }
    CameraSetup camera{.camera = streetCamera()};
    Environment env;
    env.fog = {FogMode::Linear, Color::hex(0xBFD9F2), 60.0f, 220.0f, 0.0f};
    camera.background = Color::hex(0xBFD9F2);
    for (auto _ : state) {
        r.beginFrame({kWidth, kHeight});
        r.beginScene(camera, env);
        for (const auto& [mesh, md] : draws) r.drawMesh(mesh, md.first, md.second);
        r.endScene();
        if (hud) drawHud(r);
        r.endFrame();
        finishFrame(*gl);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(r.stats().meshDraws);
    state.counters["draw_calls"] = double(r.stats().drawCalls);
    state.counters["triangles"] = double(r.stats().triangles);
    state.counters["msaa"] = double(gl->window->multisamples());
}

// The default window: no multisampling on a software rasteriser, 4 samples on a GPU.
void BM_TownBlock(benchmark::State& state) { renderTown(state, kAutoMultisamples, false); }
void BM_TownBlockWithHud(benchmark::State& state) { renderTown(state, kAutoMultisamples, true); }
// What 4 samples per pixel cost where the default would not use them.
void BM_TownBlockForcedMultisampling(benchmark::State& state) { renderTown(state, 4, false); }

// The same town as scene objects with Camera, SceneLighting and MeshRenderer components, drawn by
// the render system inside the engine's frame: what the game pays per frame.
void BM_TownBlockEngineFrame(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    auto created =
        RenderSystem::create(RenderSystem::Mode::Offscreen, {.width = kWidth, .height = kHeight, .vsync = false});
    if (!created->renderer().drawsPixels()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    // Drawing is what is timed: the render system alone.
    RenderSystem* system = engine.addSystem(std::move(created));
    buildScene(engine.scenes().createEmpty("Town"));
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = double(system->renderer().stats().meshDraws);
    state.counters["draw_calls"] = double(system->renderer().stats().drawCalls);
}

}  // namespace

BENCHMARK(BM_TownBlock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownBlockWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownBlockForcedMultisampling)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TownBlockEngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
