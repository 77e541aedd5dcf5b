// Built-in sprites as signed distance shapes, rasterised with anti-aliased edges.
#include "platform/render/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace platform {

namespace {

using glm::vec2;

// Distances in sprite units: the image spans -1..1 on both axes, y up. Negative is inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// half measures to the outer edge, rounding included: the box is shrunk by r and the distance then
// grown by it. With half 0.5 and r 0.1, a point 1 to the right of the centre has q = (0.6, -0.4)
// and distance 0.5. The second term gives the depth inside.
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
    vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// r is half the stroke's thickness, and the clamp makes the ends round. a and b must differ, or
// the division is 0 / 0.
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Works for either winding and for concave outlines. The nearest edge gives the distance, kept
// squared until the end to need one square root; the sign comes from counting edges crossed by a
// ray towards +x.
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last point, so the closing edge is covered too.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One comparison includes equality and the other does not, so a corner exactly at the
        // height of p is counted for one of two rising edges, not both.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// An arc of a circle as a stroke from angle a0 to a1 (radians, counter-clockwise from +x).
float arc(vec2 p, vec2 c, float radius, float a0, float a1, float width) {
    // The arc is 24 straight strokes. The longest sweep here, Retry's 5.58 radians at radius 0.62,
    // strays about 0.004 units from the circle, roughly a quarter of a pixel at size 128. width
    // goes to segment as its radius, so the stroke is twice that thick.
    float d = 1e9f;
    const int steps = 24;
    vec2 prev = c + radius * vec2(std::cos(a0), std::sin(a0));
    for (int i = 1; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        vec2 cur = c + radius * vec2(std::cos(a), std::sin(a));
        d = std::min(d, segment(p, prev, cur, width));
        prev = cur;
    }
    return d;
}

// Uniting and cutting keep the edge exact, while values further away may be mere bounds on the
// distance. That is enough here, as coverage depends on the last half pixel around the edge.
float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }

// Ten points, 36 degrees apart, starting at the top; even ones lie on the outer radius, odd ones
// on the inner.
std::vector<vec2> starPoints(float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        float a = std::numbers::pi_v<float> * 0.5f + std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(r * vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

float speaker(vec2 p) {
    // The body ends at x = -0.46 and the cone begins at -0.5, so the two overlap and no seam
    // shows.
    float body = roundBox(p, {-0.62f, 0.0f}, {0.16f, 0.22f}, 0.04f);
    float cone = polygon(p, {{-0.5f, -0.22f}, {-0.12f, -0.55f}, {-0.12f, 0.55f}, {-0.5f, 0.22f}});
    return unite(body, cone);
}

float musicNote(vec2 p) {
    float d = circle(p, {-0.45f, -0.5f}, 0.2f);
    d = unite(d, circle(p, {0.45f, -0.35f}, 0.2f));
    d = unite(d, segment(p, {-0.28f, -0.5f}, {-0.28f, 0.55f}, 0.055f));
    d = unite(d, segment(p, {0.62f, -0.35f}, {0.62f, 0.7f}, 0.055f));
    // The slanted beam covers the upper ends of both stems, hiding their round caps.
    d = unite(d, polygon(p, {{-0.33f, 0.45f}, {0.67f, 0.6f}, {0.67f, 0.82f}, {-0.33f, 0.67f}}));
    return d;
}

float slash(vec2 p) { return segment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.08f); }

// Used by both shape and shade, so that the grey border follows the outline it belongs to.
constexpr float kPanelRadius = 0.3f, kButtonRadius = 0.5f, kBorder = 0.1f;

// Evaluated once for each pixel. The outlines reach at most 0.96 from the centre along an axis,
// which leaves room for the soft edge before the image ends at 1.
float shape(Sprite s, vec2 p) {
    switch (s) {
        case Sprite::Panel: return roundBox(p, {0, 0}, {0.94f, 0.94f}, kPanelRadius);
        case Sprite::Button: return roundBox(p, {0, 0}, {0.94f, 0.94f}, kButtonRadius);
        case Sprite::Circle: return circle(p, {0, 0}, 0.94f);
        // The absolute distance to a circle, less 0.12, is a band on both sides of it: here from
        // radius 0.68 to 0.92. StarHollow and Timer make their outlines the same way.
        case Sprite::Ring: return std::fabs(circle(p, {0, 0}, 0.8f)) - 0.12f;
        case Sprite::Knob: return circle(p, {0, 0}, 0.94f);
        case Sprite::Star: return polygon(p, starPoints(0.96f, 0.42f));
        case Sprite::StarHollow: return std::fabs(polygon(p, starPoints(0.9f, 0.4f))) - 0.06f;
        case Sprite::Speaker:
            return unite(speaker(p), unite(arc(p, {-0.15f, 0}, 0.38f, -0.8f, 0.8f, 0.06f),
                                           arc(p, {-0.15f, 0}, 0.68f, -0.8f, 0.8f, 0.06f)));
        case Sprite::SpeakerOff:
            return unite(speaker(p), unite(segment(p, {0.15f, -0.3f}, {0.75f, 0.3f}, 0.07f),
                                           segment(p, {0.15f, 0.3f}, {0.75f, -0.3f}, 0.07f)));
        case Sprite::Music: return musicNote(p);
        case Sprite::MusicOff:
            // The slash is cut free of the note by a thin gap so it reads at small sizes.
            return unite(cut(musicNote(p), slash(p) - 0.08f), slash(p));
        case Sprite::Pause:
            return unite(roundBox(p, {-0.32f, 0}, {0.18f, 0.7f}, 0.06f), roundBox(p, {0.32f, 0}, {0.18f, 0.7f}, 0.06f));
        // The 0.04 taken off rounds the corners and moves the tip from 0.78 to 0.82.
        case Sprite::Play: return polygon(p, {{-0.5f, -0.72f}, {0.78f, 0.0f}, {-0.5f, 0.72f}}) - 0.04f;
        case Sprite::Lock: {
            float body = roundBox(p, {0, -0.32f}, {0.62f, 0.5f}, 0.1f);
            float shackle = arc(p, {0, 0.18f}, 0.38f, 0.0f, std::numbers::pi_v<float>, 0.1f);
            // The legs run down to y = 0, below the body's top at 0.18, so the shackle joins the
            // body without a gap.
            shackle = unite(shackle, segment(p, {-0.38f, 0.18f}, {-0.38f, 0.0f}, 0.1f));
            shackle = unite(shackle, segment(p, {0.38f, 0.18f}, {0.38f, 0.0f}, 0.1f));
            float hole = unite(circle(p, {0, -0.22f}, 0.12f), segment(p, {0, -0.22f}, {0, -0.5f}, 0.05f));
            return cut(unite(body, shackle), hole);
        }
        case Sprite::Check:
            return unite(segment(p, {-0.65f, 0.0f}, {-0.2f, -0.45f}, 0.12f),
                         segment(p, {-0.2f, -0.45f}, {0.7f, 0.5f}, 0.12f));
        case Sprite::Close:
            return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.13f),
                         segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.13f));
        case Sprite::Home: {
            float roof = polygon(p, {{-0.9f, 0.05f}, {0.0f, 0.85f}, {0.9f, 0.05f}});
            float walls = roundBox(p, {0, -0.35f}, {0.6f, 0.45f}, 0.04f);
            // The door reaches down to -0.82, just past the walls' foot at -0.8, so it is open at
            // the bottom.
            float door = roundBox(p, {0, -0.52f}, {0.16f, 0.3f}, 0.03f);
            return cut(unite(roof, walls), door);
        }
        case Sprite::Retry: {
            // The ring leaves a gap of 0.7 radians around the +x direction, from -0.25 to 0.45,
            // for the arrow head.
            float ring = arc(p, {0, 0}, 0.62f, 0.45f, 2.0f * std::numbers::pi_v<float> - 0.25f, 0.11f);
            // Arrow head at the arc's open end, pointing along the turn.
            float head = polygon(p, {{0.3f, 0.35f}, {0.95f, 0.5f}, {0.72f, -0.1f}});
            return unite(ring, head);
        }
        case Sprite::Next:
            return unite(segment(p, {-0.25f, 0.65f}, {0.4f, 0.0f}, 0.13f),
                         segment(p, {0.4f, 0.0f}, {-0.25f, -0.65f}, 0.13f));
        case Sprite::Back:
            return unite(segment(p, {0.25f, 0.65f}, {-0.4f, 0.0f}, 0.13f),
                         segment(p, {-0.4f, 0.0f}, {0.25f, -0.65f}, 0.13f));
        case Sprite::Arrow:
            return unite(segment(p, {-0.75f, 0.0f}, {0.2f, 0.0f}, 0.12f),
                         polygon(p, {{0.1f, 0.5f}, {0.85f, 0.0f}, {0.1f, -0.5f}}) - 0.03f);
        case Sprite::Cart: {
            float basket = polygon(p, {{-0.55f, 0.35f}, {0.8f, 0.35f}, {0.6f, -0.3f}, {-0.4f, -0.3f}});
            float handle = unite(segment(p, {-0.9f, 0.6f}, {-0.6f, 0.6f}, 0.06f),
                                 segment(p, {-0.6f, 0.6f}, {-0.4f, -0.3f}, 0.06f));
            float wheels = unite(circle(p, {-0.3f, -0.62f}, 0.14f), circle(p, {0.5f, -0.62f}, 0.14f));
            return unite(unite(basket, handle), wheels);
        }
        case Sprite::Timer: {
            float face = std::fabs(circle(p, {0, -0.1f}, 0.68f)) - 0.09f;
            float crown = roundBox(p, {0, 0.8f}, {0.16f, 0.08f}, 0.03f);
            float hand = segment(p, {0, -0.1f}, {0.28f, 0.25f}, 0.07f);
            return unite(unite(face, crown), hand);
        }
    }
    // A value outside the enum counts as far outside the shape, so its image stays fully
    // transparent.
    return 1.0f;
}

// Grey level of the ink at p (1 white): borders of panels and buttons, the knob's shading.
float shade(Sprite s, vec2 p, float pixel) {
    if (s == Sprite::Panel || s == Sprite::Button) {
        const float r = s == Sprite::Panel ? kPanelRadius : kButtonRadius;
        // Half size and radius shrink by the same amount, which keeps the corner centres in place
        // (0.94 - 0.3 = 0.84 - 0.2), so the border is equally wide around the corners.
        const float inner = roundBox(p, {0, 0}, vec2(0.94f - kBorder), r - kBorder);
        return 0.7f + 0.3f * std::clamp(0.5f - inner / pixel, 0.0f, 1.0f);
    }
    if (s == Sprite::Knob) {
        // Lit from the top left: bright there, darker towards the rim.
        const float light = std::clamp(1.0f - glm::length(p - vec2(-0.3f, 0.35f)) * 0.45f, 0.0f, 1.0f);
        // Grey runs from 1 at the light's centre to about 0.75 at the opposite rim.
        return 0.6f + 0.4f * light;
    }
    return 1.0f;
}

// Indexed by the enum's value, so the order must match Sprite exactly. A name left out would shift
// those after it and leave an empty one at the end.
constexpr std::string_view kNames[kSpriteCount] = {
    "panel", "button", "circle",  "ring",        "knob",  "star",      "star_hollow", "lock",
    "check", "close",  "speaker", "speaker_off", "music", "music_off", "pause",       "play",
    "home",  "retry",  "next",    "back",        "arrow", "cart",      "timer",
};

}  // namespace

std::string_view spriteName(Sprite sprite) {
    const int i = static_cast<int>(sprite);
    return i >= 0 && i < kSpriteCount ? kNames[i] : std::string_view("?");
}

std::optional<Sprite> spriteFromName(std::string_view name) {
    for (int i = 0; i < kSpriteCount; ++i)
        if (kNames[i] == name) return static_cast<Sprite>(i);
    return std::nullopt;
}

ImageData makeSpriteImage(Sprite sprite, int size) {
    size = std::clamp(size, 4, 1024);
    // Pixels the shape does not touch stay white at alpha 0, so colours blended across an edge are
    // not pulled towards black.
    ImageData image(size, size, Color(1, 1, 1, 0));
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and flips y, since row 0 is the top of the image. At size
            // 128 the first pixel lands at (-0.992, 0.992).
            vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
            // Turns distance into a ramp one pixel wide: 0.5 on the edge, 1 from half a pixel
            // inside, 0 from half a pixel outside. A pixel on the edge gets alpha 128.
            const float coverage = std::clamp(0.5f - shape(sprite, p) / pixel, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const auto grey = static_cast<std::uint8_t>(std::lround(shade(sprite, p, pixel) * 255.0f));
            std::uint8_t* px = image.pixel(x, y);
            px[0] = px[1] = px[2] = grey;
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return image;
}

TextureRef builtinSprite(Sprite sprite, int size) {
    // Clamped before the lookup, so sizes 1024 and 2000 share one cache entry instead of making
    // the same image twice.
    size = std::clamp(size, 4, 1024);
    static std::map<std::pair<int, int>, TextureRef> cache;  // the sprites' registry
    // The lookup creates an empty slot when there is none. If no texture comes back it stays
    // empty, and the next call tries again.
    TextureRef& slot = cache[{static_cast<int>(sprite), size}];
    if (!slot) slot = makeTexture(makeSpriteImage(sprite, size), TextureFilter::Linear, TextureWrap::Clamp, true);
    return slot;
}

namespace {
std::map<int, TextureRef>& spriteTextures() {
    static std::map<int, TextureRef> textures;  // the texture sprites' registry
    return textures;
}
}  // namespace

// A null texture gets 0 and uses up no id. Since real ids start at 1, callers can test the result
// as a truth value.
int registerSpriteTexture(TextureRef texture) {
    static int next = 1;
    if (!texture) return 0;
    spriteTextures()[next] = std::move(texture);
    return next++;
}

// Looks up with find, because indexing the map would add an empty entry for each unknown id.
TextureRef spriteTexture(int id) {
    auto it = spriteTextures().find(id);
    return it == spriteTextures().end() ? nullptr : it->second;
}

// Drops the registry's own reference; an unknown id changes nothing.
void releaseSpriteTexture(int id) { spriteTextures().erase(id); }

}  // namespace platform
