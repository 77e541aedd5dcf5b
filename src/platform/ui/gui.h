// The immediate-mode pass: components draw labels, boxes and textures from onGui, every frame.
//
//   void onGui() override {
//       gui::label({5, 40, 100, 25}, label, style);
//       gui::texture({x, y, w, h}, crosshairTexture);
//   }
//
// Rectangles are in window pixels from the top-left corner. Calls are collected into the frame's
// list, which the renderer draws over the widgets; the list starts empty every frame. Among the
// calls, a higher depth is drawn first (further back); equal depths draw in call order.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/describe.h"
#include "platform/ui/painter.h"

namespace platform::gui {

struct Style {
    float fontSize = 14.0f;  // pixels
    UiColor color{1.0f};
    TextAlignment alignment = TextAlignment::TopLeft;
    bool bold = false;
};

// Lists a style's fields under "<prefix>.fontSize", "<prefix>.color", ... for a component's describe.
void describeStyle(Describer& d, std::string_view prefix, Style& style);

void label(const PixelRect& rect, std::string_view text, const Style& style = {}, int depth = 0);
void box(const PixelRect& rect, UiColor fill, float cornerRadius = 0.0f, int depth = 0);
// A texture the renderer knows by id, stretched over the rectangle.
void texture(const PixelRect& rect, int textureId, UiColor tint = UiColor(1.0f), int depth = 0);
void sprite(const PixelRect& rect, std::string_view spriteName, UiColor tint = UiColor(1.0f), int depth = 0);

// The window size in pixels (1280×720 headless unless the app says otherwise).
glm::vec2 screenSize();

}  // namespace platform::gui
