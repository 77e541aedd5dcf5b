// Window and app events turned into the components' pause and resume callbacks.
#include "platform/render/app_lifecycle.h"

#include <SDL.h>

#include "platform/app/engine.h"
#include "platform/render/render_system.h"

namespace platform {

// Turns SDL window and app events into one pause or resume broadcast to the engine's scenes. The
// listener shares a flag that starts as not paused and is updated just before each broadcast. It
// captures the engine by reference, so the engine must outlive it.
void installAppLifecycleNotices(Engine& engine) {
    RenderSystem* render = engine.system<RenderSystem>();
    if (!render || !render->window()) return;
    auto paused = std::make_shared<bool>(false);
    render->addEventListener([&engine, paused](const SDL_Event& e) {
        bool pause = false, resume = false;
        if (e.type == SDL_WINDOWEVENT) {
            pause = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
            resume = e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN;
        } else {
            pause = e.type == SDL_APP_WILLENTERBACKGROUND;
            resume = e.type == SDL_APP_DIDENTERFOREGROUND;
        }
        // Minimised followed by hidden broadcasts one pause; a shown event before any pause
        // broadcasts nothing.
        if ((pause && *paused) || (resume && !*paused) || (!pause && !resume)) return;
        *paused = pause;
        engine.scenes().broadcastAppPause(pause);
    });
}

}  // namespace platform
