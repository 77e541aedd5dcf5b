// The render system: takes part in the engine's frame. beginFrame pumps window events (quit,
// resize, F11) to the listeners; render draws every enabled camera in depth order with every
// enabled mesh renderer, then opens the 2D pass and runs the 2D layers (widget canvases), which
// stays open through onGui; present closes it, runs the overlay passes (the inspector's ImGui),
// takes the screenshots asked for, and shows the picture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/app/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace platform {

class RenderSystem final : public EngineSystem {
public:
    enum class Mode {
        Window,     // a real window
        Offscreen,  // a hidden GL surface: draws and takes screenshots without a display
        Headless,   // the null renderer: nothing drawn, everything counted
    };
    // Window and Offscreen fall back to Headless, logged, when no GL context can be made.
    static std::unique_ptr<RenderSystem> create(Mode mode, const WindowOptions& options = {});
    // The window may be null (headless); the renderer must not be.
    RenderSystem(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    void beginFrame() override;
    void render() override;
    void present() override;

    Renderer& renderer() { return *renderer_; }
    Window* window() { return window_.get(); }
    // The window's drawable size, or the headless size (1280 x 720 unless set).
    glm::ivec2 screenSize() const;
    void setHeadlessScreenSize(glm::ivec2 size);

    // Every SDL event of the frame, in order (input, the inspector). Ids remove them.
    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    // Drawn in the 2D pass in ascending order (ties: the order added), before onGui.
    using Layer2D = std::function<void(Renderer&)>;
    int add2DLayer(Layer2D layer, int order = 0);
    void remove2DLayer(int id);

    // Written as PNG when this frame is presented; done hears whether it worked.
    void requestScreenshot(std::string path, std::function<void(bool)> done = {});

    // The screen of the running engine's render system, else 1280 x 720 (tests without one).
    static glm::ivec2 currentScreenSize();
    static RenderSystem* current();

private:
    void drawCameras();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    glm::ivec2 headlessSize_{1280, 720};
    bool frameOpen_ = false;
    struct Listener {
        int id;
        EventListener call;
    };
    std::vector<Listener> listeners_;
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
    };
    std::vector<Screenshot> screenshots_;
};

}  // namespace platform
