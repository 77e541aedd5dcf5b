// Drawing speed on the off-screen GL surface (Mesa's llvmpipe, no GPU): a town block of 200
// buildings and 30 figures made of capsules, spheres and boxes at 1280 x 720, drawn straight
// through the renderer, with a HUD on top, and through the engine's frame with scene components.
// The "fps" counter is frames per second of wall time, the GPU work finished each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/render.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kBuildings = 200, kFigures = 30;
constexpr int kFigureSegments = 8;  // crowd figures are low-poly: about 300 triangles each

struct Part {
    MeshShape shape;
    glm::vec3 size, offset;
    Color color;
};

// A figure: legs, body, arms, head; about 1.8 m tall.
const Part kFigureParts[] = {
    {MeshShape::Box, {0.18f, 0.8f, 0.2f}, {-0.12f, 0.4f, 0}, Color::hex(0x2E4A7D)},
    {MeshShape::Box, {0.18f, 0.8f, 0.2f}, {0.12f, 0.4f, 0}, Color::hex(0x2E4A7D)},
    {MeshShape::Capsule, {0.42f, 0.75f, 0.42f}, {0, 1.15f, 0}, Color::hex(0xE8553E)},
    {MeshShape::Capsule, {0.14f, 0.65f, 0.14f}, {-0.3f, 1.1f, 0}, Color::hex(0xF2C8A0)},
    {MeshShape::Capsule, {0.14f, 0.65f, 0.14f}, {0.3f, 1.1f, 0}, Color::hex(0xF2C8A0)},
    {MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.68f, 0}, Color::hex(0xF2C8A0)},
};

const Color kPalette[] = {Color::hex(0xF4D35E), Color::hex(0xEE964B), Color::hex(0x7FB7BE),
                          Color::hex(0xD3F8E2), Color::hex(0xE4C1F9), Color::hex(0xF694C1),
                          Color::hex(0xA9DEF9), Color::hex(0xEDE7B1)};

// Buildings along a grid of streets, figures on the pavements; the same layout every run.
struct Placement {
    glm::vec3 position, size;
    Color color;
};

std::vector<Placement> buildings() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<Placement> out;
    for (int i = 0; i < kBuildings; ++i) {
        const int gx = i % 20, gz = i / 20;
        const glm::vec3 size(4.0f + 3.0f * u(rng), 3.0f + 12.0f * u(rng), 4.0f + 3.0f * u(rng));
        const glm::vec3 pos(-60.0f + gx * 9.0f + (gx / 5) * 6.0f, size.y * 0.5f,
                            8.0f + gz * 9.0f + (gz / 5) * 6.0f);
        out.push_back({pos, size, kPalette[i % 8]});
    }
    return out;
}

glm::vec3 figurePosition(int i) { return {-12.0f + (i % 10) * 2.6f, 0.0f, 3.0f + (i / 10) * 2.2f}; }

CameraMatrices streetCamera() {
    return makeCameraMatrices({0, 6, -12}, lookRotation(glm::vec3(0, 1.5f, 25) - glm::vec3(0, 6, -12)),
                              {60, 0.3f, 400}, {0, 0, kWidth, kHeight});
}

// One window and GL renderer for the whole run; each case says how it fared.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
    explicit Gl(int samples) {
        window = Window::open({.width = kWidth, .height = kHeight, .multisamples = samples,
                               .vsync = false, .offscreen = true},
                              &error);
        if (window) renderer = createGlRenderer(&error);
    }
};

void finishFrame(Gl& gl) {
    gl.window->present();
    glFinish();  // count the drawing itself, not just handing it to the driver
}

void drawHud(Renderer& r) {
    r.begin2D();
    r.fillRect({20, 20, 260, 70}, {.fill = Color::hex(0x1D3557, 0.85f), .cornerRadius = 16,
                                   .borderWidth = 3, .border = Color::hex(0xF1FAEE)});
    r.drawText("Time 423", {40, 36}, {.size = 30, .weight = FontWeight::Bold});
    r.drawImage({kWidth - 90.0f, 20, 64, 64}, builtinSprite(Sprite::Pause));
    r.drawImage({kWidth / 2.0f - 60, 20, 120, 120}, builtinSprite(Sprite::Ring),
                {.tint = Color::hex(0x06D6A0), .fill = ImageFill::Radial, .fillAmount = 0.6f});
    for (int i = 0; i < 20; ++i)
        r.drawImage({40.0f + i * 30.0f, kHeight - 60.0f, 24, 24}, builtinSprite(Sprite::Star));
    r.fillRect({60, kHeight - 260.0f, 180, 180}, {.fill = Color(1, 1, 1, 0.25f), .cornerRadius = 90});
    r.drawText("Drive to the mall and park the car in the marked bay.", {300, kHeight - 110.0f},
               {.size = 22});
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
        draws.push_back({box, {Material{.color = b.color}, glm::scale(glm::translate(glm::mat4(1), b.position), b.size)}});
    for (int i = 0; i < kFigures; ++i)
        for (const Part& p : kFigureParts) {
            const float ratio = p.shape == MeshShape::Capsule ? p.size.y / p.size.x : 1.0f;
            const MeshRef mesh = sharedShapeMesh(p.shape, ratio, kFigureSegments);
            const glm::vec3 scale = p.shape == MeshShape::Box ? p.size : glm::vec3(p.size.x);
            draws.push_back({mesh, {Material{.color = p.color},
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
    auto created = RenderSystem::create(RenderSystem::Mode::Offscreen,
                                        {.width = kWidth, .height = kHeight, .vsync = false});
    if (!created->renderer().drawsPixels()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    RenderSystem* system = engine.addSystem(std::move(created));
    Scene& scene = engine.scenes().createEmpty("Town");
    SceneObject* cam = scene.createObject("Camera");
    cam->setTag(std::string(kMainCameraTag));
    cam->transform().setPosition({0, 6, -12});
    cam->transform().lookAt({0, 1.5f, 25});
    cam->addComponent<Camera>()->farClipPlane = 400;
    SceneObject* sun = scene.createObject("Sun");
    sun->transform().setEulerDegrees({50, -30, 0});
    SceneLighting* light = sun->addComponent<SceneLighting>();
    light->fogMode = FogMode::Linear;
    light->fogStart = 60;
    light->fogEnd = 220;
    SceneObject* ground = scene.createObject("Ground");
    MeshRenderer* g = ground->addComponent<MeshRenderer>();
    g->shape = MeshShape::Plane;
    g->size = {400, 0, 400};
    g->color = {0.56f, 0.75f, 0.42f, 1};
    g->drawOrder = 1;
    for (const Placement& b : buildings()) {
        SceneObject* o = scene.createObject("Building");
        o->transform().setPosition(b.position);
        MeshRenderer* m = o->addComponent<MeshRenderer>();
        m->size = b.size;
        m->color = b.color.vec4();
    }
    for (int i = 0; i < kFigures; ++i) {
        SceneObject* figure = scene.createObject("Figure");
        figure->transform().setPosition(figurePosition(i));
        for (const Part& p : kFigureParts) {
            SceneObject* o = scene.createObject("Part", figure);
            o->transform().setLocalPosition(p.offset);
            MeshRenderer* m = o->addComponent<MeshRenderer>();
            m->shape = p.shape;
            m->size = p.size;
            m->segments = kFigureSegments;
            m->color = p.color.vec4();
        }
    }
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
