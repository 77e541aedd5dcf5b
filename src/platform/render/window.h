// The game's window: SDL2 with an OpenGL 3.3 core context, or a hidden off-screen surface (SDL's
// "offscreen" driver, EGL on Mesa's llvmpipe) so headless runs can still draw and take
// screenshots. Also pumps SDL events to whoever consumes them (input, the inspector).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace platform {

inline constexpr int kAutoMultisamples = -1;

struct WindowOptions {
    std::string title = "Mall Day";
    int width = 1280;  // [Limit: 1..16384]
    int height = 720;  // [Limit: 1..16384]
    bool resizable = true;
    bool fullscreen = false;
    // Samples per pixel; fewer when the driver refuses. kAutoMultisamples: 4 on a GPU, none on a
    // software rasteriser (Mesa's llvmpipe), where 4 samples cost about 2.5 times the frame time.
    int multisamples = kAutoMultisamples;
    bool vsync = true;
    bool offscreen = false;  // hidden surface through SDL's offscreen driver, no display needed
};

struct WindowEvents {
    bool quitRequested = false;
    bool resized = false;
    glm::ivec2 drawableSize{0, 0};  // after the events
};

class Window {
public:
    // Null when no GL 3.3 context can be made; the reason is logged and put in *error.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending SDL event to handler (if any) and sums up quit and resize. F11 toggles
    // full screen here, and is still passed on.
    WindowEvents pumpEvents(const std::function<void(const SDL_Event&)>& handler = {});
    void present();

    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // False when the driver cannot change it (off-screen surfaces often cannot).
    bool setVsync(bool on);

    bool offscreen() const { return offscreen_; }
    // True where losing the focus or being minimised means the player left the game (a desktop
    // window). A page's canvas that loses the keyboard to the rest of the page is still in view:
    // there the page says when its tab is hidden instead (the application's pause).
    bool reportsAway() const;
    // True on a CPU rasteriser (llvmpipe, softpipe and the like).
    bool softwareRenderer() const;
    int multisamples() const { return samples_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    const std::string& glVersion() const { return glVersion_; }

    // For the ImGui back-ends: ImGui_ImplSDL2_InitForOpenGL(nativeWindow(), glContext()).
    SDL_Window* nativeWindow() const { return window_; }
    void* glContext() const { return context_; }
    void makeCurrent();

private:
    Window() = default;
    bool createSurface(const WindowOptions& options, std::vector<int> sampleTries, std::string& lastError);
    void destroySurface();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    int samples_ = 0;
    std::string driver_, glRenderer_, glVersion_;
    // Full screen made by hand on X11 (below): the windowed place to come back to.
    bool screenFilled_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace platform
