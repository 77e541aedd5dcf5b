// SDL2 window and GL context creation with fallbacks, event pumping, presenting.
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/gl_api.h"

namespace platform {

namespace {

// Opens an SDL window with a GL context, pumps its events, and switches full screen and vsync.
// Window::open starts SDL video, then has createSurface try a list of sample counts until one
// yields both a window and a context; automatic sampling may build the surface twice, since the
// renderer's name is known only once a context exists. A non-empty driver_ marks that the window
// holds one reference on SDL's video subsystem, which the destructor gives back after the surface
// is gone. Failures go through a helper that logs the text, copies it to the caller's string if
// there is one, and returns false.
bool fail(std::string* error, const std::string& text) {
    logError(text);
    if (error) *error = text;
    return false;
}

// SDL reads these attributes when it creates the window as well as the context, so they must be
// set before SDL_CreateWindow. The reset clears whatever an earlier try asked for.
void setContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// Starts SDL video; for off-screen use it forces the offscreen driver (EGL, no display).
bool startVideo(bool offscreen, std::string* error) {
    // SDL counts subsystem starts. The extra start here pairs with this window's own
    // SDL_QuitSubSystem, so closing one window leaves video running for the others.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL has one video driver per process: a second window shares the first one's.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        return true;
    }
    // Override priority beats an SDL_VIDEODRIVER set in the environment. The hint is reset right
    // after the start, whether it worked or not, so a later start is not forced off screen too.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0)
        return fail(error, std::string("window: no video driver (") + SDL_GetError() +
                               "); headless drawing needs SDL_VIDEODRIVER=offscreen and Mesa");
    return true;
}

}  // namespace

// Tries the sample counts in order and stops at the first that works. On success window_ and
// context_ are both set and the context is current; on failure both are null and lastError holds
// the reason of the last try.
bool Window::createSurface(const WindowOptions& options, std::vector<int> sampleTries, std::string& lastError) {
    // Out-of-range sizes are pulled in rather than refused: 0 becomes 1 and 20000 becomes 16384.
    const int width = std::clamp(options.width, 1, 16384);
    const int height = std::clamp(options.height, 1, 16384);
    // Hidden until the context is settled, so a second try does not flash on screen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (!offscreen_) {
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    for (int samples : sampleTries) {
        setContextAttributes(samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   flags);
        if (!window_) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            samples_ = samples;
            SDL_GL_MakeCurrent(window_, context_);
            // The driver may grant another count than the one asked for, so the real one is read
            // back. The query needs the context to be current already.
            if (samples_ > 0) {
                GLint actual = 0;
                glGetIntegerv(GL_SAMPLES, &actual);
                samples_ = actual;
            }
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            glRenderer_ = renderer ? renderer : "?";
            glVersion_ = version ? version : "?";
            return true;
        }
        lastError = SDL_GetError();
        // The sample count belongs to the window's pixel format, so the next try needs a new
        // window, not just a new context.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return false;
}

// The context goes before the window it was made for. Clearing both pointers lets this run again,
// as when open() rebuilds the surface and the destructor comes later.
void Window::destroySurface() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

// Searches the GL renderer string for known CPU rasterisers, so the answer means something only
// after createSurface has filled glRenderer_.
bool Window::softwareRenderer() const {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer_.find(name) != std::string::npos) return true;
    return false;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    const auto started = std::chrono::steady_clock::now();
    if (!startVideo(options.offscreen, error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    // From here on driver_ is non-empty, even if only "?", which tells the destructor to release
    // video.
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    w->offscreen_ = options.offscreen || w->driver_ == "offscreen";
    if (options.offscreen && w->driver_ != "offscreen")
        logInfo("window: video already runs on " + w->driver_ + "; off-screen means hidden");

    // Ask for the samples wanted, then fewer, then none: some drivers have no multisampling.
    auto tries = [](int wanted) {
        std::vector<int> out;
        // Halves down to 2 and ends with 0: 16 gives 16, 8, 4, 2, 0; 6 gives 6, 3, 0; 1 gives just
        // 0.
        for (int s = std::clamp(wanted, 0, 16); s > 1; s /= 2) out.push_back(s);
        out.push_back(0);
        return out;
    };
    const bool autoSamples = options.multisamples < 0;
    std::string lastError;
    // Auto: start without samples and learn what draws; a GPU then gets a multisampled surface.
    bool made = w->createSurface(options, tries(autoSamples ? 0 : options.multisamples), lastError);
    if (made && autoSamples && !w->softwareRenderer()) {
        w->destroySurface();
        made = w->createSurface(options, tries(4), lastError);
    }
    if (!made) {
#ifdef __EMSCRIPTEN__
        fail(error, "window: the browser gives no WebGL 2 context (" + lastError + ")");
#else
        fail(error, "window: no OpenGL 3.3 core context on " + w->driver_ + " (" + lastError + ")");
#endif
        // Both surface pointers are null after a failed createSurface, so the destructor has
        // nothing left to destroy once video is released.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        w->driver_.clear();  // the destructor must not quit video a second time
        return nullptr;
    }
    if (!w->offscreen_) SDL_ShowWindow(w->window_);
    w->setVsync(options.vsync);
    const glm::ivec2 size = w->size();
    // How long the video driver, the window and its GL context took: most of a cold start.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    logInfo("window: " + std::to_string(size.x) + "x" + std::to_string(size.y) + " on " + w->driver_ +
            (w->offscreen_ ? " (off screen)" : "") + ", " + w->glRenderer_ + ", GL " + w->glVersion_ + ", " +
            std::to_string(w->samples_) + "x multisampling" +
            (autoSamples && w->softwareRenderer() ? " (none on a software rasteriser)" : "") + ", open in " +
            std::to_string(took.count()) + " ms");
    return w;
}

// The surface must go while SDL video is still up, hence this order.
Window::~Window() {
    destroySurface();
    if (!driver_.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowEvents Window::pumpEvents(const std::function<void(const SDL_Event&)>& handler) {
    WindowEvents out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) out.quitRequested = true;
        // Window events carry an id; those of other windows are still handed to the handler but do
        // not count as a resize or close of this one.
        if (event.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(event.window.windowID) == window_) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.quitRequested = true;
        }
        // Holding the key sends repeats; ignoring them gives one switch per press.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat && !offscreen_)
            toggleFullscreen();
        if (handler) handler(event);
    }
    // Read once the queue is empty, so several resizes in one call report the final size.
    out.drawableSize = drawableSize();
    return out;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// In pixels, where size() is in window points: at a display scale of 2, 1280 points are 2560
// pixels.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (offscreen_ || on == fullscreen()) return;
    // SDL does the switch everywhere but on X11, and there too when the window is already in SDL's
    // own full screen, as one opened with options.fullscreen is; leaving must go the way it was
    // entered.
    if (driver_ != "x11" || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            logError(std::string("window: full screen switch failed: ") + SDL_GetError());
        return;
    }
    // On X11 SDL's full screen asks the window manager, and without one (or with one that
    // ignores the request) the window keeps its size while SDL reports the screen's: the picture
    // is drawn too large and cut off, and switching back restores nothing. Filling the screen
    // with a borderless window of its size works with or without a window manager.
    if (on) {
        // The place and size must be saved before the window is changed, as the way back relies on
        // them.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_Rect screen{0, 0, 0, 0};
        // A failed display lookup gives a negative index, which becomes display 0. If the bounds
        // fail too, nothing has been changed yet and the window stays windowed.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) {
            logError(std::string("window: no screen size for full screen: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
    } else {
        // Reached only when screenFilled_ is set, so the saved place and size are filled in.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    screenFilled_ = on;
    logInfo(std::string("window: full screen ") + (on ? "on" : "off"));
}

// Full screen can be the hand-made kind, which SDL's flags do not show, or SDL's own.
bool Window::fullscreen() const {
    return screenFilled_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

bool Window::reportsAway() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace platform
