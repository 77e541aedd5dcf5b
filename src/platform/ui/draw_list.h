// Turning laid-out widgets into draw commands in window pixels.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/layout.h"
#include "platform/ui/painter.h"

namespace platform {

// Whether `text` at `pixels` fits a box of `box` pixels wrapped as the painter wraps it (no word
// broken inside, no line wider, the lines no taller).
using TextFits = std::function<bool(std::string_view text, float pixels, bool bold, glm::vec2 box)>;

// The player's text size: every text is drawn `scale` times its own size, and where that would
// leave its widget it steps back down towards its own size until it fits (wrapped at the widget's
// width). Without `fits` the scale applies as it is.
struct TextSizing {
    float scale = 1.0f;
    TextFits fits;
};

// Appends the images and texts of `nodes` to `list`, in drawing order. Fully transparent and
// empty widgets are left out.
void buildDrawList(const std::vector<UiNode>& nodes, UiDrawList& list, const TextSizing& sizing = {});

// The quad of a node's rectangle in window pixels, through its drawing map.
UiQuad nodeQuad(const UiNode& node);

}  // namespace platform
