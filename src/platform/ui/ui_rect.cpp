// Widget rectangles: fields, the transform-backed scale and turn, and point conversions.
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace platform {

// Reads and writes a widget's scale and turn through its transform, and converts points between
// the widget, its canvas and the window. The conversions use the canvas, matrix and corners stored
// by setLayoutResult, so a changed anchor, size or turn reaches them only with the next layout.
// The canvas reference also marks that a result exists; without it they return false or zeros.
void UiRect::describe(Describer& d) { MALLDAY_FIELDS(d, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta); }

glm::vec2 UiRect::scale() const {
    glm::vec3 s = transform().localScale();
    return {s.x, s.y};
}

void UiRect::setScale(glm::vec2 scale) {
    glm::vec3 s = transform().localScale();
    transform().setLocalScale({scale.x, scale.y, s.z});
}

float UiRect::rotation() const {
    // Measures where the turned x axis points, from -180 to 180 degrees: 270 set reads back as
    // -90. An axis pointing straight along z has no angle in the plane and gives 0.
    glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    if (std::fabs(x.x) < 1e-9f && std::fabs(x.y) < 1e-9f) return 0.0f;
    return glm::degrees(std::atan2(x.y, x.x));
}

void UiRect::setRotation(float degrees) {
    transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void UiRect::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void UiRect::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    // An inset of 10 makes the size delta -20: a parent 200 wide leaves 180, centred with 10 on
    // both sides.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

bool UiRect::laidOut() const { return canvas_.get() != nullptr; }
Canvas* UiRect::canvas() const { return canvas_.get(); }

bool UiRect::canvasToLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    Affine2 inverse;
    if (!laidOut() || !toCanvas_.inverse(inverse)) return false;
    local = inverse.apply(canvasPoint);
    return true;
}

bool UiRect::screenToLocal(glm::vec2 windowPixel, glm::vec2& local) const {
    Canvas* c = canvas();
    return c && canvasToLocal(c->screenToCanvas(windowPixel), local);
}

glm::vec2 UiRect::screenCentre() const {
    Canvas* c = canvas();
    return c ? c->canvasToScreen(toCanvas_.apply((min_ + max_) * 0.5f)) : glm::vec2(0.0f);
}

PixelRect UiRect::screenBounds() const {
    Canvas* c = canvas();
    if (!c) return {};
    glm::vec2 corners[4] = {min_, {max_.x, min_.y}, max_, {min_.x, max_.y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed, since a turned widget's extremes may lie at any of them.
    for (glm::vec2 corner : corners) {
        glm::vec2 p = c->canvasToScreen(toCanvas_.apply(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiRect::setLayoutResult(Canvas* canvas, const Affine2& toCanvas, glm::vec2 min, glm::vec2 max) {
    canvas_ = canvas;
    toCanvas_ = toCanvas;
    min_ = min;
    max_ = max;
}

// The corners and matrix keep their old values, so check laidOut() before reading them.
void UiRect::clearLayoutResult() { canvas_.reset(); }

}  // namespace platform
