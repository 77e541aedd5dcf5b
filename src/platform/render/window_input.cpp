// Window points to drawable pixels for input and the UI; fingers numbered for the UI.
#include "platform/render/window_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

glm::vec2 pixelsPerPoint(const WindowInput::Metrics& m) {
    if (m.points.x <= 0 || m.points.y <= 0 || m.pixels.x <= 0 || m.pixels.y <= 0) return {1.0f, 1.0f};
    return glm::vec2(m.pixels) / glm::vec2(m.points);
}

int scaled(int value, float scale) { return int(std::lround(float(value) * scale)); }

// Where a pointer goes when its window loses focus mid-press: outside every widget, so the
// release clicks nothing and sticks let go.
constexpr glm::vec2 kNowhere{-1.0f, -1.0f};

}  // namespace

int WindowInput::fingerPointer(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so ids stay small however many taps a session sees. Pointer 0 is the
    // mouse's while it is held; else the finger on it is the one the input system follows too (its
    // pointer is the first finger down while no other is), so "did this press start on a widget"
    // asks about the same press in both.
    auto taken = [this](int id) {
        return (id == kMousePointer && mouseDown_) ||
               std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    };
    int id = 0;
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void WindowInput::feed(const SDL_Event& event, const Metrics& metrics, InputSystem* input, UiSystem* ui) {
    const glm::vec2 scale = pixelsPerPoint(metrics);
    if (input) {
        SDL_Event e = event;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.button.x = scaled(e.button.x, scale.x);
                e.button.y = scaled(e.button.y, scale.y);
                break;
            case SDL_MOUSEMOTION:
                e.motion.x = scaled(e.motion.x, scale.x);
                e.motion.y = scaled(e.motion.y, scale.y);
                break;
            default: break;
        }
        // Fingers are placed with the input's window size: keep it in pixels, not the points a
        // resize event carries.
        input->setWindowSize(metrics.pixels);
        feedSdlEvent(*input, e);
        input->setWindowSize(metrics.pixels);
    }
    if (ui) feedUi(event, metrics, *ui);
}

void WindowInput::feedUi(const SDL_Event& e, const Metrics& metrics, UiSystem& ui) {
    const glm::vec2 scale = pixelsPerPoint(metrics);
    const glm::vec2 pixels(metrics.pixels);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (!down && !mouseDown_) return;  // a release of a press the UI never saw
            mouseDown_ = down;
            ui.feedPointer(float(e.button.x) * scale.x, float(e.button.y) * scale.y, down, kMousePointer);
            return;
        }
        case SDL_MOUSEMOTION:
            // Widgets only hear drags: a mouse moving with no button held is nothing to them.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            ui.feedPointer(float(e.motion.x) * scale.x, float(e.motion.y) * scale.y, true, kMousePointer);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;  // a finger that went down before the window was ours
            const float x = e.tfinger.x * pixels.x, y = e.tfinger.y * pixels.y;
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            ui.feedPointer(x, y, e.type != SDL_FINGERUP, id);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            if (mouseDown_) ui.feedPointer(kNowhere.x, kNowhere.y, false, kMousePointer);
            mouseDown_ = false;
            for (const auto& [finger, id] : fingers_) ui.feedPointer(kNowhere.x, kNowhere.y, false, id);
            fingers_.clear();
            return;
        default: return;
    }
}

}  // namespace platform
