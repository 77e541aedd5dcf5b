// The widget user interface: canvases, widget rectangles, images, texts, buttons, pointer routing,
// tweens and the immediate-mode pass.
//
// A canvas (Canvas) roots a tree of scene objects laid out in canvas units at a reference
// resolution; each object places itself with a UiRect (objects without one fill their parent).
// Widgets are components next to the rectangle: UiImage, UiText, UiButton, or any component that
// also implements PointerHandler. The UI system (installUi) lays the canvases out, routes pointer
// samples from feedPointer() to the top-most widget under them, and produces draw lists in window
// pixels that a UiPainter paints; it never draws by itself.
//
// Drawing order is the hierarchy's: parents under children, earlier siblings under later ones,
// canvases by sort order. The top-most visible image or text that takes presses (raycastTarget)
// wins a press; the press goes to the nearest button or pointer handler at or above it. Inactive
// objects, disabled components and zero-sized or zero-scaled widgets are never hit.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/button_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/painter.h"
#include "platform/ui/pointer.h"
#include "platform/ui/sprites.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace platform {

class ComponentTypes;

// Registers the UI's component types so scene files can name them.
void registerUiComponents(ComponentTypes& types);

}  // namespace platform
