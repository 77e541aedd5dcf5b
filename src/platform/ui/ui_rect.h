// The rectangle of a widget: where it sits in its parent's rectangle, its size, pivot and scale.
//
// Placement follows the usual anchor model. anchorMin and anchorMax pick two points of the parent's
// rectangle as fractions (0,0 bottom-left, 1,1 top-right); the widget's size is the distance
// between them plus sizeDelta, and its pivot lands at the anchors' point picked by the pivot,
// moved by anchoredPosition. Equal anchors give a fixed size; anchors 0 and 1 stretch.
// Scale and rotation are the object's transform's (x and y of the local scale, the turn about z),
// so animations and tweens that move transforms reach widgets too; the transform's position is
// not used, anchoredPosition is. Units are canvas units.
//
// An object under a canvas without a UiRect fills its parent's rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/geometry.h"

namespace platform {

class Canvas;

class UiRect final : public Component {
    MALLDAY_COMPONENT(UiRect)
public:
    void describe(Describer& d) override;

    glm::vec2 anchorMin{0.5f};            // "anchorMin"
    glm::vec2 anchorMax{0.5f};            // "anchorMax"
    glm::vec2 pivot{0.5f};                // "pivot": 0,0 bottom-left of the widget, 1,1 top-right
    glm::vec2 anchoredPosition{0.0f};     // "anchoredPosition"
    glm::vec2 sizeDelta{100.0f, 100.0f};  // "sizeDelta"

    glm::vec2 scale() const;
    void setScale(glm::vec2 scale);
    float rotation() const;  // degrees counter-clockwise
    void setRotation(float degrees);

    // Sets anchors, pivot, position and size for a fixed-size widget at `position` of the anchor.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Stretches over the parent, inset by `inset` on every side.
    void stretch(float inset = 0.0f);

    // --- Results of the last layout (the UI system lays out before input and drawing) ---
    bool laidOut() const;
    Canvas* canvas() const;
    // The rectangle in its own units, relative to the pivot (min is the bottom-left corner).
    glm::vec2 rectMin() const { return min_; }
    glm::vec2 rectMax() const { return max_; }
    glm::vec2 size() const { return max_ - min_; }
    glm::vec2 localToCanvas(glm::vec2 local) const { return toCanvas_.apply(local); }
    bool canvasToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    // A window pixel in the rectangle's own units, relative to the pivot. False when the widget
    // is not laid out or squashed to nothing.
    bool screenToLocal(glm::vec2 windowPixel, glm::vec2& local) const;
    glm::vec2 screenCentre() const;
    // The window-pixel bounding box of the rectangle.
    PixelRect screenBounds() const;

    // Written by the layout pass.
    void setLayoutResult(Canvas* canvas, const Affine2& toCanvas, glm::vec2 min, glm::vec2 max);
    void clearLayoutResult();

private:
    Ref<Canvas> canvas_;
    Affine2 toCanvas_;
    glm::vec2 min_{0.0f};
    glm::vec2 max_{0.0f};
};

}  // namespace platform
