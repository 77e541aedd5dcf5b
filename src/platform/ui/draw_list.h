// Turning laid-out widgets into draw commands in window pixels.
#pragma once

#include <vector>

#include "platform/ui/layout.h"
#include "platform/ui/painter.h"

namespace platform {

// Appends the images and texts of `nodes` to `list`, in drawing order. Fully transparent and
// empty widgets are left out.
void buildDrawList(const std::vector<UiNode>& nodes, UiDrawList& list);

// The quad of a node's rectangle in window pixels, through its drawing map.
UiQuad nodeQuad(const UiNode& node);

}  // namespace platform
