// Plane geometry of the widgets: colours, pixel rectangles, drawn quads and 2D affine maps.
#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Red, green, blue, alpha, each 0..1.
using UiColor = glm::vec4;

// A rectangle in window pixels: origin at the window's top-left corner, y grows downwards.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const PixelRect&) const = default;
};

// What a painter draws into: `rect` in window pixels, turned about its centre by `rotation`
// degrees counter-clockwise as the player sees it.
struct UiQuad {
    PixelRect rect;
    float rotation = 0.0f;
};

// p' = linear · p + offset. Widgets nest by composing these from the canvas down.
struct Affine2 {
    glm::mat2 linear{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }
    glm::vec2 applyToVector(glm::vec2 v) const { return linear * v; }
    // (a * b) applies b first.
    Affine2 operator*(const Affine2& b) const { return {linear * b.linear, linear * b.offset + offset}; }
    float determinant() const { return linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1]; }
    // False when the map squashes the plane (a zero scale): nothing can be hit through it.
    bool inverse(Affine2& out) const;

    static Affine2 translation(glm::vec2 t) { return {glm::mat2(1.0f), t}; }
    static Affine2 scaling(glm::vec2 s) { return {glm::mat2(s.x, 0.0f, 0.0f, s.y), glm::vec2(0.0f)}; }
    static Affine2 rotation(float radians);
};

}  // namespace platform
