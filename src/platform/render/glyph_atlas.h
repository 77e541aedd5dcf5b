// One font face at one pixel size: glyph metrics worked out when a text first asks for them, and
// glyph bitmaps drawn into a texture that grows as texts need more of them. Used by FontLibrary.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

#include "platform/render/image.h"

namespace platform {

class GlyphAtlas {
public:
    // Where a glyph's bitmap sits (atlas pixels; x0 == x1 for one with no ink, such as a space)
    // and how it stands on the pen: offsets from the pen on the baseline, and the advance.
    struct Glyph {
        int glyphIndex = 0;
        float advance = 0.0f;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool drawn = false;  // the bitmap is in the atlas
    };

    // The face must outlive the atlas. Without pixels (a renderer that lays text out but never
    // samples it) glyphs get their places and metrics as with them, and the texture is a single
    // texel: quads and their texture coordinates come out the same, at none of the memory.
    GlyphAtlas(const stbtt_fontinfo& face, int pixelSize, bool keepPixels = true);

    int pixelSize() const { return pixelSize_; }
    // The glyph of a codepoint, metrics only; nullptr when the game does not draw that codepoint
    // (it is not in the sets below).
    const Glyph* metrics(char32_t codepoint);
    // Draws the bitmaps of these codepoints that are not in the atlas yet: one change of the
    // texture however many are new. A texture that must grow is replaced by a new, larger one,
    // so quads already made from the old one this frame still show their glyphs. False (logged)
    // when the largest atlas is full; glyphs that did not fit are left out.
    bool draw(const std::vector<char32_t>& codepoints);
    // The texture and its size as they stand after the last draw.
    TextureRef texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Whether a codepoint is one the game writes: ASCII, Latin-1, dashes, curly quotes, bullet,
    // ellipsis, euro and the replacement character.
    static bool drawsCodepoint(char32_t codepoint);

    static constexpr int kMaxSide = 4096;

private:
    struct Shelf {
        int y, height, used;
    };
    bool place(int width, int height, int& x, int& y);
    bool grow();

    const stbtt_fontinfo& face_;
    int pixelSize_;
    bool keepPixels_;
    float scale_;
    int shelfHeight_;  // a shelf holds any glyph of the face's full line box, accents aside
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<Shelf> shelves_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<Texture> texture_;
    int textureWidth_ = 0, textureHeight_ = 0;  // the atlas size the texture was made for
};

}  // namespace platform
