// The engine: the frame and its phases over the clock, routines, scenes and the facilities'
// systems, stepped one frame at a time. The top of the platform.
#pragma once

#include "platform/base/log.h"
#include "platform/scene/engine_core.h"

namespace platform {

class Engine : public EngineCore {
public:
    Engine() = default;

    // Runs one frame that lasted `unscaledSeconds`.
    void frame(double unscaledSeconds);
    // Runs frames of `frameSeconds` until `seconds` of unscaled time have passed or quit is asked.
    void runFor(double seconds, double frameSeconds);

    // The newest engine still alive, or nullptr.
    static Engine* current() { return static_cast<Engine*>(EngineCore::current()); }
};

Engine& engine();

}  // namespace platform
