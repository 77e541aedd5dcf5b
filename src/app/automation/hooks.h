// What the automation driver asks of facilities that may not be in every run: input, drawing, ads.
//
// Game set-up fills these where a facility exists (registerGameAutomation). An empty hook means
// "not in this run": key and axis requests are then stored and reported only, the pointer goes
// straight to the widget UI, and screenshot replies with an error.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace automation {

enum class KeyAction { Down, Up, Press };        // press: down then up, seen by the game as one tap
enum class PointerAction { Down, Move, Up };

struct AutomationInputHooks {
    std::function<void(std::string_view key, KeyAction action)> key;
    std::function<void(std::string_view axis, float value)> axis;  // held until changed
    // A pointer sample in window pixels; when set it replaces the direct feed to the widget UI
    // (the input facility routes pointers to the UI itself).
    std::function<void(PointerAction action, glm::vec2 windowPixel)> pointer;
};

struct AutomationHooks {
    AutomationInputHooks input;
    // Writes a PNG of the current picture to `path`; false with `error` when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Told how the next test ad is to end ("completed", "skipped", "closed", "failed").
    std::function<void(std::string_view outcome)> adOutcome;
    // Called while waiting for a request in a window: pump window events and redraw, never
    // advance the game.
    std::function<void()> idle;
};

}  // namespace automation
