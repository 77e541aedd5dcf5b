// What the automation driver asks of facilities that may not be in every run: input, drawing, ads.
//
// wireFacilityHooks (facility_hooks.cpp) fills these from the facilities the engine has. An empty
// hook means "not in this run": key and axis requests are then stored and reported only, and
// screenshot replies with an error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/image.h"

namespace automation {

enum class KeyAction { Down, Up, Press };  // press: down then up, seen by the game as one tap
enum class PointerAction { Down, Move, Up };

struct AutomationInputHooks {
    // False with `error` set for a key the input facility has no name for.
    std::function<bool(std::string_view key, KeyAction action, std::string& error)> key;
    std::function<void(std::string_view axis, float value)> axis;  // held until changed
    // A pointer sample in window pixels for the input facility. The driver feeds the widget UI
    // itself as well, since nothing routes the input facility's pointer to the widgets yet.
    std::function<void(PointerAction action, glm::vec2 windowPixel)> pointer;
    std::function<int()> vibrationCount;
};

struct AutomationHooks {
    AutomationInputHooks input;
    // Takes a picture and gives it as the bytes of a PNG file; false with `error` when it cannot.
    // It may draw (and so step) one frame: the reply then carries the clock.
    std::function<bool(std::vector<std::uint8_t>& png, std::string& error)> screenshot;
    // In a window: the depth buffer of a frame it draws (stepping one frame, two when the renderer
    // wants the request before the frame begins); false with `error` when there is none. Unset
    // headless, where `seen` casts rays instead.
    std::function<bool(platform::DepthImage& depth, std::string& error)> depth;
    // Told how the next test ad is to end ("completed", "skipped", "closed", "failed").
    std::function<void(std::string_view outcome)> adOutcome;
    // Told before each stepped frame whether anybody will see it, and `true` once a request's
    // frames are done. Set where only the last frame of a request is ever shown (a browser page
    // shows its picture once the request returns): the frames before it run undrawn. Unset,
    // every frame is drawn.
    std::function<void(bool seen)> frameSeen;
    // Called while waiting for a request in a window: pump window events and redraw, never
    // advance the game.
    std::function<void()> idle;
};

}  // namespace automation
