// Glyph metrics and bitmaps of one face at one size, packed on shelves into a growing texture.
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/log.h"

namespace platform {

namespace {

constexpr std::pair<char32_t, char32_t> kDrawnRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014},
                                                          {0x2018, 0x201D}, {0x2022, 0x2022}, {0x2026, 0x2026},
                                                          {0x20AC, 0x20AC}, {0xFFFD, 0xFFFD}};
// The first texture: big enough for a word of small text; a big title grows it a few times.
constexpr int kFirstSide = 64;

}  // namespace

bool GlyphAtlas::drawsCodepoint(char32_t codepoint) {
    for (auto [lo, hi] : kDrawnRanges)
        if (codepoint >= lo && codepoint <= hi) return true;
    return false;
}

GlyphAtlas::GlyphAtlas(const stbtt_fontinfo& face, int pixelSize, bool keepPixels)
    : face_(face), pixelSize_(pixelSize), keepPixels_(keepPixels),
      scale_(stbtt_ScaleForMappingEmToPixels(&face, float(pixelSize))) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face, &ascent, &descent, &lineGap);
    shelfHeight_ = int(std::ceil(float(ascent - descent) * scale_)) + 1;
}

const GlyphAtlas::Glyph* GlyphAtlas::metrics(char32_t codepoint) {
    if (!drawsCodepoint(codepoint)) return nullptr;
    auto [it, fresh] = glyphs_.try_emplace(codepoint);
    Glyph& g = it->second;
    if (fresh) {
        // A codepoint the face lacks draws the face's own "missing" glyph (index 0).
        g.glyphIndex = stbtt_FindGlyphIndex(&face_, int(codepoint));
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&face_, g.glyphIndex, &advance, &leftBearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&face_, g.glyphIndex, scale_, scale_, &x0, &y0, &x1, &y1);
        g.advance = scale_ * float(advance);
        g.left = float(x0);
        g.top = float(y0);
        g.right = float(x1);
        g.bottom = float(y1);
        // Until drawn the bitmap has no place; a glyph with no ink never needs one.
        g.drawn = x1 <= x0 || y1 <= y0;
    }
    return &g;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    // Every bitmap keeps one empty texel on each side (the shelf's first row and column, and
    // the next glyph's), so filtering at its edge never picks up a neighbour's ink.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (height + 1 <= s.height && s.used + 1 + width < width_ && (!best || s.height < best->height)) best = &s;
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        const int shelfHeight = std::max(height, shelfHeight_) + 1;
        if (top + shelfHeight >= height_ || 1 + width >= width_) return false;
        shelves_.push_back({top, shelfHeight, 0});
        best = &shelves_.back();
    }
    x = best->used + 1;
    y = best->y + 1;
    best->used += width + 1;
    return true;
}

bool GlyphAtlas::grow() {
    // The shorter side doubles, so the atlas stays about square; shelves keep their places.
    if (width_ <= height_ && width_ < kMaxSide) width_ *= 2;
    else if (height_ < kMaxSide) height_ *= 2;
    else if (width_ < kMaxSide) width_ *= 2;
    else return false;
    return true;
}

bool GlyphAtlas::draw(const std::vector<char32_t>& codepoints) {
    std::vector<Glyph*> fresh;
    for (char32_t c : codepoints) {
        if (!metrics(c)) continue;
        Glyph& g = glyphs_[c];
        if (!g.drawn && std::find(fresh.begin(), fresh.end(), &g) == fresh.end()) fresh.push_back(&g);
    }
    if (fresh.empty()) return true;
    if (width_ == 0) width_ = height_ = kFirstSide;
    // Tallest first: they open the shelves the shorter ones then share.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Glyph* a, const Glyph* b) { return a->bottom - a->top > b->bottom - b->top; });
    bool full = false;
    std::vector<Glyph*> placed;
    for (Glyph* g : fresh) {
        const int w = int(g->right - g->left), h = int(g->bottom - g->top);
        int x = 0, y = 0;
        bool fits = place(w, h, x, y);
        while (!fits && grow()) fits = place(w, h, x, y);
        if (!fits) {
            full = true;
            continue;
        }
        g->x0 = x;
        g->y0 = y;
        g->x1 = x + w;
        g->y1 = y + h;
        g->drawn = true;
        placed.push_back(g);
    }
    if (full) logError("font: the atlas of size " + std::to_string(pixelSize_) + " is full; some glyphs are left out");
    if (placed.empty()) return !full;

    // A larger atlas is a new texture (without pixels, a new single texel all the same, so 2D
    // batches break where they would with pixels).
    const bool resized = !texture_ || textureWidth_ != width_ || textureHeight_ != height_;
    textureWidth_ = width_;
    textureHeight_ = height_;
    if (!keepPixels_) {
        if (resized) texture_ = std::make_shared<Texture>(ImageData(1, 1, Color(1, 1, 1, 0)));
        return !full;
    }
    // With pixels, the new texture holds the old pixels where they were.
    if (resized) {
        ImageData image(width_, height_, Color(1, 1, 1, 0));
        if (texture_) {
            const ImageData& old = texture_->image();
            const size_t row = size_t(old.width) * 4;
            for (int y = 0; y < old.height; ++y) std::memcpy(image.pixel(0, y), old.pixel(0, y), row);
        }
        texture_ = std::make_shared<Texture>(std::move(image));
    }
    ImageData& image = texture_->editImage();
    std::vector<unsigned char> coverage;
    for (const Glyph* g : placed) {
        const int w = g->x1 - g->x0, h = g->y1 - g->y0;
        coverage.assign(size_t(w) * size_t(h), 0);
        stbtt_MakeGlyphBitmapSubpixel(&face_, coverage.data(), w, h, w, scale_, scale_, 0.0f, 0.0f, g->glyphIndex);
        for (int y = 0; y < h; ++y) {
            std::uint8_t* out = image.pixel(g->x0, g->y0 + y);
            for (int x = 0; x < w; ++x) out[x * 4 + 3] = coverage[size_t(y) * w + x];
        }
    }
    return !full;
}

}  // namespace platform
