// Text for the 2D pass: TrueType faces drawn into an atlas per pixel size with stb_truetype (only
// the glyphs texts show, as they first show them), a built-in stroke font when the face files
// are missing, layout into glyph quads and measuring.
// CPU only: the null renderer measures with the same code as the GL one.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/draw2d.h"
#include "platform/render/image.h"

namespace platform {

class GlyphAtlas;

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct GlyphQuad {
    Rect screen;  // pixels
    Rect uv;      // in the run's texture
};

// Laid-out text: quads over one texture (an atlas, or a white pixel for the stroke font).
struct TextRun {
    TextureRef texture;
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};  // widest line by the lines' total height
};

// Decodes UTF-8; a malformed byte becomes U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

class FontLibrary {
public:
    // Faces load on first use from the default paths; a missing regular face switches to the
    // built-in stroke font, a missing bold face borrows the regular one.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces a face; false (logged) when the file is missing or not a font. [Limit: 32 MiB]
    bool loadFace(FontWeight weight, const std::string& path);
    void setFacePaths(std::string regularPath, std::string boldPath);
    // True when a weight draws with the built-in stroke font.
    bool usesFallback(FontWeight weight);
    // Off for a renderer that lays text out but never samples it (the null renderer): atlases
    // then keep where each glyph sits and how wide it is, and drop the pixels (a 2048 x 2048
    // atlas is 16 MB). Measures, wraps and quads stay exactly as with the pixels.
    void setGlyphPixelsKept(bool kept);

    float lineHeight(const TextStyle& style);
    // Kept like wraps: the same labels are measured every frame.
    glm::vec2 measure(std::string_view text, const TextStyle& style);
    // Lines ('\n' breaks) start at topLeft; their tops are lineHeight apart.
    TextRun layout(std::string_view text, glm::vec2 topLeft, const TextStyle& style);
    // Breaks text at spaces (and inside words longer than a line) to fit maxWidth. Each answer
    // is kept: widgets wrap the same texts every frame, and wrapping measures a line per word.
    std::vector<std::string> wrap(std::string_view text, float maxWidth, const TextStyle& style);

    // Atlases kept at once; the least recently used size goes first. [Limit: >= 1]
    static constexpr size_t kMaxCachedSizes = 24;
    // Wrapped and measured texts kept; all are dropped when one more would not fit. [Limit: >= 1]
    static constexpr size_t kMaxCachedWraps = 512;
    static constexpr size_t kMaxCachedMeasures = 1024;

private:
    struct Face;
    struct Atlas;
    Face& face(FontWeight weight);
    GlyphAtlas& atlas(Face& face, int pixelSize);
    TextRun run(std::string_view text, glm::vec2 topLeft, const TextStyle& style, bool makeQuads);
    std::vector<std::string> wrapLines(std::string_view text, float maxWidth, const TextStyle& style);

    std::string paths_[2];
    std::unique_ptr<Face> faces_[2];
    std::list<std::unique_ptr<Atlas>> atlases_;  // front = most recently used
    TextureRef white_;
    bool glyphPixelsKept_ = true;
    std::unordered_map<std::string, std::vector<std::string>> wraps_;  // by text, width, size, weight
    std::unordered_map<std::string, glm::vec2> measures_;              // by text, size, spacing, weight
};

// Whether `text` wrapped at box.x fits the box: no word broken inside, no line wider than the
// box, the lines no taller (widget texts grown by the player's text size are held to this).
bool textFits(FontLibrary& fonts, std::string_view text, float pixels, bool bold, glm::vec2 box);

}  // namespace platform
