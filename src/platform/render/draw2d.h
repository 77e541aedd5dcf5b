// Types of the 2D pass the widget UI draws with: rectangles, image styles with fills, text styles.
// Coordinates are framebuffer pixels from the top-left corner, y down.
#pragma once

#include <glm/vec2.hpp>

#include "platform/render/image.h"

namespace platform {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// A filled rectangle with rounded corners and an inner border.
struct RectStyle {
    Color fill = Color::white();
    float cornerRadius = 0.0f;  // pixels; clamped to half the shorter side
    float borderWidth = 0.0f;   // pixels, drawn inside the rectangle
    Color border = Color::black();
    float rotationDegrees = 0.0f;  // clockwise on screen, around the rectangle's centre
};

// How much of an image shows: the remaining part is cut away (a timer ring, a progress bar).
enum class ImageFill { Full, Horizontal, Vertical, Radial };
// Where the fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial from the
// Bottom/Left/Top/Right edge centre direction.
enum class FillStart { Left, Right, Bottom, Top };

struct ImageStyle {
    Color tint = Color::white();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, 0..1, v down
    ImageFill fill = ImageFill::Full;
    float fillAmount = 1.0f;  // 0..1
    FillStart fillStart = FillStart::Bottom;
    bool clockwise = true;  // Radial only
    float cornerRadius = 0.0f;
    float rotationDegrees = 0.0f;  // clockwise on screen, around the rectangle's centre
};

enum class FontWeight { Regular, Bold };

struct TextStyle {
    float size = 24.0f;  // pixels per em
    Color color = Color::white();
    FontWeight weight = FontWeight::Regular;
    float lineSpacing = 1.0f;  // multiplies the font's own line height
};

}  // namespace platform
