// Canvas scaling, letterboxing and the conversions between window pixels and canvas units.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {
// Keeps the list of enabled canvases and works out where each canvas sits in the window.
// Everything follows from the reference resolution, the window size and fillWindow: resolution()
// feeds scaleFactor(), both feed extent(), and viewport() centres the result. The two point
// conversions share viewport() and the scale, so they undo each other. Nothing derived is stored,
// so a changed field counts from the next call.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void unregister(Canvas* canvas) { std::erase(registry(), canvas); }
}  // namespace

Canvas::~Canvas() { unregister(this); }

void Canvas::describe(Describer& d) { MALLDAY_FIELDS(d, referenceResolution, sortOrder, fillWindow); }

void Canvas::onEnable() {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || !std::isfinite(referenceResolution.x) ||
        !std::isfinite(referenceResolution.y))
        logError("canvas " + object().path() + ": reference resolution must be positive; using 1280x720");
    // Removing first keeps a canvas listed once; enabling it again moves it to the end.
    unregister(this);
    registry().push_back(this);
}

void Canvas::onDisable() { unregister(this); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return registry(); }

glm::vec2 Canvas::resolution() const {
    bool valid = referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && std::isfinite(referenceResolution.x) &&
                 std::isfinite(referenceResolution.y);
    return valid ? referenceResolution : kDefaultResolution;
}

void Canvas::setWindowSize(glm::vec2 pixels) {
    // The negated test also rejects NaN. A refused size leaves the old one, so the scale stays
    // above zero for the divisions by it.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
    windowSize_ = pixels;
}

float Canvas::scaleFactor() const {
    glm::vec2 r = resolution();
    return std::min(windowSize_.x / r.x, windowSize_.y / r.y);
}

glm::vec2 Canvas::extent() const {
    if (!fillWindow) return resolution();
    // Never narrower than the reference in either direction: the scale fits the reference inside.
    return glm::max(resolution(), windowSize_ / scaleFactor());
}

PixelRect Canvas::viewport() const {
    // A 1600x720 window at 1280x720 has scale 1: x is 160 with bars, or 0 with fillWindow, whose
    // extent is 1600.
    glm::vec2 size = extent() * scaleFactor();
    return {(windowSize_.x - size.x) * 0.5f, (windowSize_.y - size.y) * 0.5f, size.x, size.y};
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 p) const {
    PixelRect v = viewport();
    float s = scaleFactor();
    return {(p.x - v.x) / s, (v.y + v.height - p.y) / s};
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 c) const {
    PixelRect v = viewport();
    float s = scaleFactor();
    return {v.x + c.x * s, v.y + v.height - c.y * s};
}

}  // namespace platform
