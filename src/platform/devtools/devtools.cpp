// The inspector's ImGui context and back-ends, F1, the events it takes, its overlay pass.
#include "platform/devtools/devtools.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/base/log.h"
#include "platform/devtools/panels.h"
#include "platform/render/font.h"
#include "platform/render/render_system.h"

namespace platform {

namespace {

// Runs Dear ImGui in a context of its own, made current around each use and then swapped back so
// other ImGui code keeps its context. filterEvent sees the window's events, remembers the mouse
// and returns true for those the game must not get. drawOverlay later feeds that mouse state to
// ImGui and draws the panels. Both are hooked into the render system by the constructor and
// unhooked by the destructor.
int mouseIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // The held and clicked arrays have three slots; callers must skip -1.
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<Inspector> Inspector::create(EngineCore& engine, RenderSystem& render) {
    Window* window = render.window();
    if (!window || !render.renderer().drawsPixels()) {
        logInfo("inspector: no GL window, so no inspector");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Inspector>(new Inspector(engine, render));
}

Inspector::Inspector(EngineCore& engine, RenderSystem& render)
    : engine_(engine), render_(render), state_(std::make_unique<InspectorState>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are not worth a file in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.95f;
    // ImGui asserts when a font file cannot be opened, so the file is probed first; without it
    // ImGui falls back on its built-in font.
    if (SDL_RWops* probe = SDL_RWFromFile(kDefaultFontPath, "rb")) {
        SDL_RWclose(probe);
        io.Fonts->AddFontFromFileTTF(kDefaultFontPath, 15.0f);
    }
    Window* window = render.window();
    // The OpenGL back-end needs the window's GL context current to set itself up.
    window->makeCurrent();
    ImGui_ImplSDL2_InitForOpenGL(window->nativeWindow(), window->glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    filterId_ = render.addEventFilter([this](const SDL_Event& e) { return filterEvent(e); });
    overlayId_ = render.renderer().addOverlayPass([this](Renderer&) { drawOverlay(); });
    ImGui::SetCurrentContext(previous ? previous : context_);
    logInfo("inspector: F1 shows it");
}

Inspector::~Inspector() {
    // Both callbacks capture this, so they go before anything they use is torn down. The render
    // system must still be alive here.
    render_.removeEventListener(filterId_);
    render_.renderer().removeOverlayPass(overlayId_);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (Window* window = render_.window()) window->makeCurrent();
    // The back-ends keep their data with the ImGui context and free GL objects, so they shut down
    // while both contexts are current and before DestroyContext.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    // If our own context was the current one, it is gone now and must not be put back.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void Inspector::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // The capture flags date from before the change, so filterEvent takes no mouse or typing
    // events until a new frame has run.
    framed_ = false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (visible) {
        // Keys let go while hidden never reached ImGui: start from none held.
        ImGuiIO& io = ImGui::GetIO();
        for (bool& down : io.KeysDown) down = false;
        io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
    } else {
        SDL_SetCursor(SDL_GetDefaultCursor());  // not the text beam of the field left last
    }
    ImGui::SetCurrentContext(previous);
}

void Inspector::select(SceneObject* object) {
    state_->selected = object;
    state_->revealSelected = object != nullptr;
}
SceneObject* Inspector::selected() const { return state_->selected.get(); }

// Unscaled time, so pausing or slowing the game does not distort the graph.
void Inspector::beginFrame() { state_->frames.add(engine_.clock().unscaledDeltaTime()); }

bool Inspector::filterEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        // Key repeats are swallowed without toggling, otherwise holding F1 would make the windows
        // flicker.
        if (!e.key.repeat) setVisible(!visible_);
        return true;
    }
    // The mouse as the events tell it (hidden or not: it is where it is when shown).
    if (e.type == SDL_MOUSEMOTION) {
        mouseX_ = float(e.motion.x);
        mouseY_ = float(e.motion.y);
        mouseSeen_ = true;
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        mouseX_ = float(e.button.x);
        mouseY_ = float(e.button.y);
        mouseSeen_ = true;
        if (const int i = mouseIndex(e.button.button); i >= 0) {
            mouseHeld_[i] = e.type == SDL_MOUSEBUTTONDOWN;
            // Kept apart from the held flag, so a press and release that both arrive before the
            // next frame are not lost.
            if (mouseHeld_[i]) mouseClicked_[i] = true;
        }
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A button let go while another window has the focus may send no release here, which would
        // leave it stuck down.
        for (bool& held : mouseHeld_) held = false;
    }
    if (!visible_) return false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    bool take = false;
    // Releases always pass: the game must hear the end of a press it saw begin.
    if (framed_) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            // Motion and wheel are withheld from the game only while ImGui wants the mouse, such
            // as over a window or during a drag begun in one.
            case SDL_MOUSEWHEEL: take = io.WantCaptureMouse; break;
            case SDL_KEYDOWN:
            case SDL_TEXTINPUT: take = io.WantCaptureKeyboard || io.WantTextInput; break;
            default: break;
        }
    }
    ImGui::SetCurrentContext(previous);
    return take;
}

void Inspector::drawOverlay() {
    if (!visible_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back-end reads the device; the events are what counts (tools and tests push them).
    ImGuiIO& io = ImGui::GetIO();
    // Must come after the SDL back-end's NewFrame, which writes its own mouse state, and before
    // ImGui::NewFrame, which reads it.
    if (mouseSeen_) io.MousePos = ImVec2(mouseX_, mouseY_);
    for (int i = 0; i < 3; ++i) {
        // For a quick click, held is already false but clicked is true: ImGui sees the button down
        // this frame and up in the next.
        io.MouseDown[i] = mouseHeld_[i] || mouseClicked_[i];
        mouseClicked_[i] = false;
    }
    ImGui::NewFrame();
    drawInspectorPanels(engine_.scenes(), *state_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    framed_ = true;
    ImGui::SetCurrentContext(previous);
}

Inspector* installInspector(EngineCore& engine) {
    // A second call returns the inspector already installed, so its hooks are not added twice.
    if (Inspector* existing = engine.system<Inspector>()) return existing;
    RenderSystem* render = engine.system<RenderSystem>();
    if (!render) return nullptr;
    std::unique_ptr<Inspector> inspector = Inspector::create(engine, *render);
    // The engine takes ownership; the returned pointer is only for access.
    return inspector ? engine.addSystem(std::move(inspector)) : nullptr;
}

}  // namespace platform
