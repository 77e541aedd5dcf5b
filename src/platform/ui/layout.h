// The layout pass: every visible object under the root canvases, placed and listed in drawing order.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/geometry.h"

namespace platform {

class Canvas;
class Component;
class SceneObject;
class Scenes;
class UiButton;
class UiImage;
class UiRect;
class UiText;

// One object under a canvas. The node list runs in drawing order: a parent before its children,
// earlier siblings before later ones, canvases in ascending sort order, so later nodes are on top.
struct UiNode {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    int parent = -1;         // index of the parent node; -1 for a canvas
    UiRect* rect = nullptr;  // components found on the object (enabled ones only)
    UiImage* image = nullptr;
    UiText* text = nullptr;
    UiButton* button = nullptr;
    bool pointerHandler = false;  // an enabled PointerHandler component sits on the object
    Affine2 toCanvas;             // own units (pivot at 0) to canvas units
    Affine2 visual;               // the same with press scales of held buttons, for drawing only
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool hittable = false;  // a non-empty rectangle that the canvas maps onto a non-empty area

    bool takesPointer() const;  // a button or pointer handler: where a press stops bubbling
};

class UiLayout {
public:
    // Lays out every enabled root canvas of `scenes` (a canvas under another canvas is laid out
    // as part of it) for a window of `windowSize` pixels.
    void build(const Scenes& scenes, glm::vec2 windowSize);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The node of an object, or -1 when it is not laid out (inactive, not under a canvas).
    int find(const SceneObject* object) const;

private:
    void addChildren(int parentIndex);

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> roots_;
};

}  // namespace platform
