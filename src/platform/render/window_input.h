// Window events for the input system and the widget UI, in drawable pixels.
//
// SDL gives mouse positions in window points and touches as 0..1 of the window; on a HiDPI screen
// one point is several drawable pixels, and drawable pixels are what the renderer, the canvases
// and the input system measure in. The bridge converts, then feeds the input system (keys, focus,
// the primary pointer) and the UI (every pointer), so a tap lands on the widget drawn under it.
// UI pointer 0 is the input system's pointer: the mouse, or the first finger down while no other
// is; further fingers take the next free ids.
#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace platform {

class InputSystem;
class UiSystem;

class WindowInput {
public:
    // The window's size in points and its drawable size in pixels, as they are now.
    struct Metrics {
        glm::ivec2 points{1280, 720};
        glm::ivec2 pixels{1280, 720};
    };

    // Either target may be null. Touch copies of mouse events (SDL_TOUCH_MOUSEID) are dropped:
    // the finger events themselves count.
    void feed(const SDL_Event& event, const Metrics& metrics, InputSystem* input, UiSystem* ui);

    // The UI pointer id of each finger down now.
    int fingersDown() const { return int(fingers_.size()); }
    static constexpr int kMousePointer = 0;

private:
    void feedUi(const SDL_Event& event, const Metrics& metrics, UiSystem& ui);
    int fingerPointer(std::int64_t finger, bool create);

    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> UI pointer id
};

}  // namespace platform
