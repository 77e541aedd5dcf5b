// The render system's part of the frame: events, cameras and meshes, 2D layers, presenting.
#include "platform/render/render_system.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_detail.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/browser_page.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

constexpr float kSightClearance = 0.7f;  // metres short of the point kept in sight where fading stops
constexpr float kSightFade = 0.3f;       // what is left of a fading prop's alpha

// Whether a sphere reaches the segment from a to b.
bool sphereTouchesSegment(glm::vec3 centre, float radius, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(centre - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 nearest = a + ab * t;
    return glm::dot(centre - nearest, centre - nearest) <= radius * radius;
}

}  // namespace

namespace {
bool graphicsLostNow = false;
bool graphicsRestored = false;  // given back since the last frame began: a new renderer is due
}  // namespace

void RenderSystem::setGraphicsLost(bool lost) {
    if (lost == graphicsLostNow) return;
    graphicsLostNow = lost;
    graphicsRestored = !lost;
    logInfo(lost ? "render: the WebGL context is lost; nothing is drawn until it comes back"
                 : "render: the WebGL context is back; the meshes and textures go up again");
}

bool RenderSystem::graphicsLost() { return graphicsLostNow; }

std::unique_ptr<RenderSystem> RenderSystem::create(Mode mode, const WindowOptions& options) {
    if (mode != Mode::Headless) {
        WindowOptions o = options;
        o.offscreen = mode == Mode::Offscreen;
        std::string error;
        if (auto window = Window::open(o, &error)) {
            if (auto renderer = createGlRenderer(&error)) {
                // A player at a window may pick up a pad; its events come with the window's.
                if (mode == Mode::Window) startGamepads();
                return std::make_unique<RenderSystem>(std::move(window), std::move(renderer));
            }
        }
        logError("render: drawing nothing (headless) because " + error);
        // In a page nobody would see the game: the page says so instead and stops it.
        if (runsInBrowserPage()) tellPage("cannot-draw", error);
    }
    return std::make_unique<RenderSystem>(nullptr, createNullRenderer());
}

RenderSystem::RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {
    if (!renderer_) renderer_ = createNullRenderer();
    active_ = renderer_.get();
    uiPainter_ = std::make_unique<RendererUiPainter>(*active_);
}

RenderSystem::~RenderSystem() {
    // GPU resources go while their window's context still exists.
    unseenRenderer_.reset();
    offscreenRenderer_.reset();
    offscreenWindow_.reset();
    renderer_.reset();
    window_.reset();
}

bool RenderSystem::drawOffscreenThisFrame() {
    if (window_ || renderer_->drawsPixels() || screenshots_.empty() || offscreenFailed_) return false;
    if (!offscreenRenderer_) {
        std::string error;
        offscreenWindow_ = Window::open(
            {.width = headlessSize_.x, .height = headlessSize_.y, .vsync = false, .offscreen = true}, &error);
        if (offscreenWindow_) offscreenRenderer_ = createGlRenderer(&error);
        if (!offscreenRenderer_) {
            offscreenWindow_.reset();
            offscreenFailed_ = true;  // asked once; later screenshots fail at once
            logError("screenshot: headless and no off-screen GL surface (" + error + ")");
            return false;
        }
    }
    return true;
}

glm::ivec2 RenderSystem::screenSize() const {
    if (window_) return glm::max(window_->drawableSize(), glm::ivec2(1));
    return headlessSize_;
}

void RenderSystem::setHeadlessScreenSize(glm::ivec2 size) {
    headlessSize_ = glm::clamp(size, glm::ivec2(1), glm::ivec2(16384));
}

void RenderSystem::beginFrame() {
    if (graphicsRestored && window_ && renderer_->drawsPixels()) {
        graphicsRestored = false;
        std::string error;
        // The old renderer's names died with the context; deleting them does nothing.
        renderer_.reset();
        renderer_ = createGlRenderer(&error);
        if (!renderer_) {
            logError("render: no renderer after the WebGL context came back (" + error + ")");
            renderer_ = createNullRenderer();
        }
        active_ = renderer_.get();
        uiPainter_->setRenderer(*active_);
    }
    const glm::ivec2 size = screenSize();
    UiSystem* ui = UiSystem::current();
    InputSystem* input = InputSystem::current();
    if (ui) ui->setWindowSize(size.x, size.y);
    if (input) input->setWindowSize(size);
    // Texts grown by the player's text size are measured with the fonts they are drawn with.
    if (ui && !ui->hasTextFits())
        ui->setTextFits([this](std::string_view text, float pixels, bool bold, glm::vec2 box) {
            return textFits(renderer_->fonts(), text, pixels, bold, box);
        });
    if (!window_) return;
    // Filters first (the inspector may take an event), then input and the UI's pointers, then
    // whoever listens. Copies: a listener may remove itself.
    const std::vector<Filter> filters = filters_;
    const std::vector<Listener> listeners = listeners_;
    const WindowEvents events = window_->pumpEvents([&](const SDL_Event& e) {
        bool taken = false;
        for (const Filter& f : filters) taken = f.take(e) || taken;
        if (!taken) {
            const WindowInput::Metrics metrics{window_->size(), screenSize()};
            // A resize earlier in this pump: later presses hit the widgets where they now are.
            if (ui && glm::vec2(metrics.pixels) != ui->windowSize())
                ui->setWindowSize(metrics.pixels.x, metrics.pixels.y);
            windowInput_.feed(e, metrics, input, ui);
        }
        for (const Listener& l : listeners) l.call(e);
        // The game pauses while the player is away from it, and hears when they are back.
        if (e.type == SDL_WINDOWEVENT && onWindowAway && window_->reportsAway()) {
            const auto what = e.window.event;
            if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) onWindowAway(true);
            if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED) onWindowAway(false);
        }
    });
    if (events.quitRequested) application().quit();
}

void RenderSystem::drawCameras() {
    const std::vector<Camera*> cameras = Camera::allEnabled();
    if (cameras.empty()) return;
    const SceneLighting* lighting = SceneLighting::active();
    const Environment environment = lighting ? lighting->environment() : Environment{};
    const glm::ivec2 screen = screenSize();

    // Matrices and bounds once per frame, whatever the number of cameras.
    struct Item {
        MeshRenderer* renderer;
        MeshRef mesh;
        glm::mat4 model;
        glm::vec3 center;
        float radius;
        float roundRadius;  // of a round shape's cross-section, metres; 0 for other shapes
        int layer;
    };
    std::vector<Item> items;
    items.reserve(MeshRenderer::allEnabled().size());
    for (MeshRenderer* r : MeshRenderer::allEnabled()) {
        if (!r->isActiveAndEnabled()) continue;
        MeshRef mesh = r->mesh();
        if (!mesh || mesh->data().empty()) continue;
        const glm::mat4 model = r->worldMatrix();
        const Bounds& b = mesh->bounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4(b.center(), 1.0f));
        // The bounding sphere grows with the largest axis scale.
        const float scale = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        // Round meshes are unit-wide across x and z before the matrix.
        const float roundRadius =
            r->isRound() ? 0.5f * std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2]))) : 0.0f;
        items.push_back({r, std::move(mesh), model, center, glm::length(b.size()) * 0.5f * scale, roundRadius,
                         r->object().layer()});
    }
    auto blocksSight = [](const Item& item, glm::vec3 from, glm::vec3 to) {
        const std::vector<glm::vec4>& blockers = item.renderer->sightBlockers;
        if (blockers.empty()) return sphereTouchesSegment(item.center, item.radius, from, to);
        for (const glm::vec4& b : blockers)
            if (sphereTouchesSegment(glm::vec3(item.model * glm::vec4(glm::vec3(b), 1.0f)), b.w, from, to)) return true;
        return false;
    };
    for (Camera* camera : cameras) {
        // What the camera keeps in sight: the line to it, stopping short so the followed thing
        // itself (and what it holds) never fades.
        const glm::vec3* kept = camera->pointKeptInSight();
        glm::vec3 sightFrom{0.0f}, sightTo{0.0f};
        if (kept) {
            sightFrom = camera->transform().position();
            const glm::vec3 line = *kept - sightFrom;
            const float length = glm::length(line);
            sightTo = length > kSightClearance ? sightFrom + line * ((length - kSightClearance) / length) : sightFrom;
        }
        CameraSetup setup;
        setup.camera = camera->matrices(screen);
        setup.clear = camera->clearFlags;
        const glm::vec4 bg = camera->backgroundColor;
        setup.background = {bg.r, bg.g, bg.b, bg.a};
        active_->beginScene(setup, environment);
        const ViewVolume volume = viewVolume(setup.camera);
        for (const Item& item : items) {
            if (!camera->drawsLayer(item.layer)) continue;
            if (!sphereInView(volume, item.center, item.radius)) continue;
            if (const float most = item.renderer->drawDistance;
                most > 0.0f && glm::distance(setup.camera.position, item.center) - item.radius > most)
                continue;
            Material material = item.renderer->material();
            if (kept && item.renderer->fadesInSightLine && blocksSight(item, sightFrom, sightTo))
                material.color.a *= kSightFade;
            if (item.roundRadius > 0.0f) {
                // As finely cut as this camera can show it (shape_detail.h).
                const float pixels = screenRadius(setup.camera, item.center, item.radius, item.roundRadius);
                active_->drawMesh(
                    item.renderer->meshWithSegments(segmentsForScreenRadius(pixels, item.renderer->segments)), material,
                    item.model);
                continue;
            }
            active_->drawMesh(item.mesh, material, item.model);
        }
        active_->endScene();
    }
}

void RenderSystem::render() {
    // Headless frames draw with the off-screen renderer only when they take a screenshot; an
    // unseen frame with none to take draws like a headless one.
    if (graphicsLostNow || (framesUnseen_ && screenshots_.empty())) {
        if (!unseenRenderer_) unseenRenderer_ = createNullRenderer();
        active_ = unseenRenderer_.get();
    } else {
        active_ = drawOffscreenThisFrame() ? offscreenRenderer_.get() : renderer_.get();
    }
    uiPainter_->setRenderer(*active_);
    taking_.swap(screenshots_);
    depthTaking_.swap(depthWanted_);
    active_->beginFrame(screenSize());
    frameOpen_ = true;
    // A headless frame without a screenshot shows nobody anything: no matrices, culling or sorting.
    if (!active_->discardsSceneDraws()) drawCameras();
    active_->begin2D();
    std::vector<Layer> layers = layers_;
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (const Layer& layer : layers) layer.draw(*active_);
    // The 2D pass stays open: onGui draws into it before present closes it.
}

void RenderSystem::present() {
    if (!frameOpen_) return;
    frameOpen_ = false;
    // The widgets and the immediate-mode pass over the layers, in the 2D pass still open; not in
    // a frame nobody sees (headless, or a hidden window, with no screenshot to take), where the
    // widgets' layout and presses stand as they are without being painted.
    UiSystem* ui = UiSystem::current();
    if (ui && !active_->discardsSceneDraws()) ui->paint(*uiPainter_);
    active_->end2D();
    active_->endFrame();
    std::vector<Screenshot> shots;
    shots.swap(taking_);
    if (graphicsLostNow && !shots.empty()) {
        logError("screenshot: nothing is drawn while the WebGL context is lost");
        for (Screenshot& s : shots) {
            if (s.png) s.png({});
            else if (s.done) s.done(false);
        }
        shots.clear();
    }
    for (Screenshot& s : shots) {
        if (s.png) {
            ImageData image;
            std::vector<std::uint8_t> png;
            if (active_->captureFrame(image)) png = encodePng(image);
            s.png(std::move(png));
            continue;
        }
        const bool ok = active_->saveScreenshot(s.path);
        if (ok) logInfo("screenshot: " + s.path);
        if (s.done) s.done(ok);
    }
    std::vector<std::function<void(DepthImage)>> depths;
    depths.swap(depthTaking_);
    for (auto& done : depths) {
        DepthImage depth;
        if (!active_->captureDepth(depth)) depth = {};
        done(std::move(depth));
    }
    if (active_ == unseenRenderer_.get()) return;  // nothing was drawn: the last picture stays up
    if (window_) window_->present();
    else if (active_ == offscreenRenderer_.get()) offscreenWindow_->present();
}

int RenderSystem::addEventListener(EventListener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

int RenderSystem::addEventFilter(EventFilter filter) {
    filters_.push_back({nextId_, std::move(filter)});
    return nextId_++;
}

void RenderSystem::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    std::erase_if(filters_, [id](const Filter& f) { return f.id == id; });
}

int RenderSystem::add2DLayer(Layer2D layer, int order) {
    layers_.push_back({nextId_, order, std::move(layer)});
    return nextId_++;
}

void RenderSystem::remove2DLayer(int id) {
    std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void RenderSystem::requestScreenshot(std::string path, std::function<void(bool)> done) {
    screenshots_.push_back({std::move(path), std::move(done), {}});
}

void RenderSystem::requestScreenshotPng(std::function<void(std::vector<std::uint8_t> png)> done) {
    screenshots_.push_back({{}, {}, std::move(done)});
}

void RenderSystem::requestDepth(std::function<void(DepthImage depth)> done) { depthWanted_.push_back(std::move(done)); }

RenderSystem* RenderSystem::current() {
    EngineCore* e = EngineCore::current();
    return e ? e->system<RenderSystem>() : nullptr;
}

glm::ivec2 RenderSystem::currentScreenSize() {
    RenderSystem* s = current();
    return s ? s->screenSize() : glm::ivec2(1280, 720);
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The page calls this from the canvas's webglcontextlost (1) and webglcontextrestored (0).
extern "C" EMSCRIPTEN_KEEPALIVE void mallday_page_graphics(int lost) { platform::RenderSystem::setGraphicsLost(lost != 0); }
#endif
