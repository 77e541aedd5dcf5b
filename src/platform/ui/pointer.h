// Pointer events as widgets receive them, and the interface of components that want them.
//
// Mouse and touch are the same here: each pointer (the mouse, each finger) has an id. A press goes
// to the top-most widget under it; the drags and the release of that pointer then go to the same
// widget wherever the pointer moves, until it is released.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Canvas;
class SceneObject;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // window pixels, origin top-left
    glm::vec2 pressPosition{0.0f};  // where this pointer went down
    Canvas* canvas = nullptr;       // the canvas of the widget that took the press
    SceneObject* target = nullptr;  // the object that took the press
};

// Implemented by components next to a widget (an on-screen stick, a touch button) alongside
// Component: the UI system finds them on the object a press lands on, or on the nearest parent
// that has one. Only enabled components on active objects receive events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) {}
    virtual void onPointerDrag(const PointerEvent& event) {}
    virtual void onPointerUp(const PointerEvent& event) {}
};

}  // namespace platform
