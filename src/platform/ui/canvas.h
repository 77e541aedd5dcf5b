// The canvas: the root of a widget tree, laid out at a reference resolution and scaled to the window.
//
// Canvas units: the reference resolution (1280×720 unless the scene says otherwise), origin at the
// bottom-left corner, y up. The canvas keeps its aspect: it is scaled uniformly to fit the window
// and centred, leaving bars at the sides (wider windows) or top and bottom (taller windows) where
// no widget is laid out. A canvas that fills the window (fillWindow) keeps the same scale but grows
// to the window's shape: its rectangle is the whole window, so widgets anchored to its edges sit at
// the window's edges and stretched ones (a dimming shade) cover it all; centred widgets stay centred.
// Canvases draw in ascending sort order; equal orders draw in scene order.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/geometry.h"

namespace platform {

class Canvas final : public Component {
    MALLDAY_COMPONENT(Canvas)
public:
    static constexpr glm::vec2 kDefaultResolution{1280.0f, 720.0f};

    ~Canvas() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    glm::vec2 referenceResolution = kDefaultResolution;  // "referenceResolution" [Limit: > 0 each]
    int sortOrder = 0;                                   // "sortOrder": higher draws on top
    bool fillWindow = false;                             // "fillWindow": grow to the window's shape

    // The reference resolution in use: the default when the scene's is not positive.
    glm::vec2 resolution() const;
    // The canvas's size in its units: the resolution, or the window's shape at the same scale when
    // it fills the window (wider windows add width, taller ones height).
    glm::vec2 extent() const;

    // The window, in pixels, that the canvas fits into. The UI system keeps it current; a canvas
    // nobody told yet assumes a 1280×720 window.
    void setWindowSize(glm::vec2 pixels);
    glm::vec2 windowSize() const { return windowSize_; }

    float scaleFactor() const;   // window pixels per canvas unit
    PixelRect viewport() const;  // the canvas's area in window pixels
    glm::vec2 screenToCanvas(glm::vec2 windowPixel) const;
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;

    // Enabled canvases in every live scene, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

private:
    glm::vec2 windowSize_ = kDefaultResolution;
};

}  // namespace platform
