// The render system: takes part in the engine's frame. beginFrame pumps window events (quit,
// resize, F11) to the filters, the input system, the UI's pointers and the listeners, and tells
// input and the UI the window size (add the render system before input so events reach the same
// frame); render draws every enabled
// camera in depth order with every enabled mesh renderer, then opens the 2D pass and runs the 2D
// layers, which stays open through onGui; present paints the widget UI's draw lists over them,
// closes the pass, runs the overlay passes (the inspector's ImGui), takes the screenshots asked
// for, and shows the picture.
//
// Headless runs draw nothing, except in a frame that has a screenshot to take: that frame is drawn
// on an off-screen GL surface (made on first need), so screenshots work without a display while
// ordinary headless frames cost no drawing: their cameras are not even prepared (no matrices,
// culling or sorting); the widgets, the 2D layers and onGui still run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"
#include "platform/render/window_input.h"
#include "platform/scene/engine_core.h"

namespace platform {

class RenderSystem final : public EngineSystem {
public:
    enum class Mode {
        Window,     // a real window
        Offscreen,  // a hidden GL surface: draws and takes screenshots without a display
        Headless,   // the null renderer: nothing drawn; the 2D pass is counted, the cameras skipped
    };
    // Window and Offscreen fall back to Headless, logged, when no GL context can be made.
    static std::unique_ptr<RenderSystem> create(Mode mode, const WindowOptions& options = {});
    // The window may be null (headless); the renderer must not be.
    RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    void beginFrame() override;
    void render() override;
    void present() override;

    // The renderer of the current frame (headless: the null one, or the off-screen one in a frame
    // that takes a screenshot).
    Renderer& renderer() { return *active_; }
    Window* window() { return window_.get(); }
    // The window's drawable size, or the headless size (1280 x 720 unless set).
    glm::ivec2 screenSize() const;
    void setHeadlessScreenSize(glm::ivec2 size);

    // Every SDL event of the frame, in order, after input and the UI had it. Ids remove them.
    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    // Filters see each event first; one returning true keeps it from input and the UI (the
    // inspector takes the mouse and the keys while it is being used). Listeners still hear it.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    int addEventFilter(EventFilter filter);
    void removeEventListener(int id);  // a listener or a filter

    // Told when the player leaves the window (focus lost, minimised: true) or comes back (false);
    // whoever runs the game turns that into the application's pause. Never told in a browser
    // page, whose canvas stays in view when it loses the keyboard (Window::reportsAway).
    std::function<void(bool away)> onWindowAway;

    // Frames nobody will see (a page shows only the last frame of a script call): while set,
    // frames run like headless ones, on the null renderer, with no camera prepared and nothing
    // drawn or presented; the widgets, the 2D layers and onGui still run. A frame with a
    // screenshot to take is still drawn.
    void setFramesUnseen(bool unseen) { framesUnseen_ = unseen; }
    bool framesUnseen() const { return framesUnseen_; }

    // Drawn in the 2D pass in ascending order (ties: the order added), before onGui.
    using Layer2D = std::function<void(Renderer&)>;
    int add2DLayer(Layer2D layer, int order = 0);
    void remove2DLayer(int id);

    // Written as PNG when the next drawn frame is presented; done hears whether it worked. A
    // request made after this frame's drawing began waits for the next frame.
    void requestScreenshot(std::string path, std::function<void(bool)> done = {});
    // The same picture encoded as PNG and handed to `done` (empty when there was none), for a
    // caller that writes the file itself.
    void requestScreenshotPng(std::function<void(std::vector<std::uint8_t> png)> done);
    // The depth buffer of the next frame drawn in a window, handed to `done` as it is presented
    // (empty when the frame was not drawn or the back-end cannot read depth).
    void requestDepth(std::function<void(DepthImage depth)> done);

    // The browser's WebGL context lost (true) and given back (false), as the page hears it: while
    // lost every frame is an unseen one (nothing drawn, screenshots fail); once given back, the
    // next frame makes a new renderer, which uploads every mesh and texture again from their
    // CPU copies. The page also pauses the game meanwhile.
    static void setGraphicsLost(bool lost);
    static bool graphicsLost();

    // The screen of the running engine's render system, else 1280 x 720 (tests without one).
    static glm::ivec2 currentScreenSize();
    static RenderSystem* current();

private:
    void drawCameras();
    bool drawOffscreenThisFrame();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;  // the one given (GL with a window, else often null)
    // Headless: the off-screen surface made for frames that take screenshots.
    std::unique_ptr<Window> offscreenWindow_;
    std::unique_ptr<Renderer> offscreenRenderer_;
    bool offscreenFailed_ = false;
    bool framesUnseen_ = false;
    std::unique_ptr<Renderer> unseenRenderer_;  // the null renderer of unseen frames, made on need
    Renderer* active_ = nullptr;                // drawing this frame
    std::unique_ptr<RendererUiPainter> uiPainter_;
    glm::ivec2 headlessSize_{1280, 720};
    bool frameOpen_ = false;
    struct Listener {
        int id;
        EventListener call;
    };
    std::vector<Listener> listeners_;
    struct Filter {
        int id;
        EventFilter take;
    };
    std::vector<Filter> filters_;
    WindowInput windowInput_;  // mouse and touch to input and the UI in drawable pixels
    struct Layer {
        int id;
        int order;
        Layer2D draw;
    };
    std::vector<Layer> layers_;
    int nextId_ = 1;
    struct Screenshot {
        std::string path;
        std::function<void(bool)> done;
        std::function<void(std::vector<std::uint8_t>)> png;  // instead of the path when set
    };
    std::vector<Screenshot> screenshots_;  // waiting for a drawn frame
    std::vector<Screenshot> taking_;       // taken when this frame is presented
    std::vector<std::function<void(DepthImage)>> depthWanted_, depthTaking_;
};

}  // namespace platform
