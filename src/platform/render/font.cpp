// Font faces, per-size atlases, text layout, measuring and wrapping.
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb_easy_font.h>
#include <stb_truetype.h>

#include "platform/base/log.h"
#include "platform/render/glyph_atlas.h"

namespace platform {

namespace {

// Turns UTF-8 text into positioned glyph quads, sizes and wrapped lines. Faces load on first use,
// and glyphs come from an atlas chosen by face and whole pixel size. Drawing, measuring and
// wrapping all go through run, so they share the same pen movement; only layout asks it for quads.
// Measures and wrapped lines are kept under keys built from their inputs, and both stores are
// emptied when a face or the paths change. Without a usable font file, run draws strokes from
// stb_easy_font instead.
constexpr size_t kMaxFontFileBytes = 32u << 20;
// Smaller text is scaled down from this size: 3-pixel text uses the 6-pixel glyphs at half size.
constexpr int kMinBakedSize = 6;
constexpr int kMaxBakedSize = 160;  // larger text scales the biggest atlas
// The stroke font's line is 12 units tall; this many pixels per unit make a size-1 em.
constexpr float kStrokeUnitsPerEm = 10.0f;

}  // namespace

// One font file and what was read from it. stb_truetype's info points into bytes rather than
// copying them, so bytes must stay unchanged for as long as info is used.
struct FontLibrary::Face {
    bool loaded = false;   // tried already
    bool fallback = true;  // draws with the stroke font
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Kerning by pair of code points, in font units: looking a pair up in the font's tables
    // finds both glyphs first and then walks the tables, for every letter of every text.
    std::unordered_map<std::uint64_t, int> kerning;

    // Returns font units, which the caller scales to pixels. The left code point fills the upper
    // 32 bits of the key, so "AV" and "VA" are separate entries. Pairs without kerning are
    // remembered too, as 0.
    int kern(char32_t left, char32_t right) {
        const std::uint64_t key = (std::uint64_t(left) << 32) | right;
        auto it = kerning.find(key);
        if (it == kerning.end())
            it = kerning.emplace(key, stbtt_GetCodepointKernAdvance(&info, int(left), int(right))).first;
        return it->second;
    }
};

struct FontLibrary::Atlas {
    const Face* face = nullptr;
    GlyphAtlas glyphs;
};

// A bad byte becomes one U+FFFD and decoding resumes at the very next byte, so valid text after a
// broken sequence survives: E2 82 41 gives U+FFFD twice and then 'A'.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                cp = c & 0x07;
            } else extra = -1;
        }
        // A sequence cut short by the end of the text is refused here, before the loop could read
        // past it.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six low bits: C3 A9 starts as 3 and becomes 3 * 64 + 41
            // = 233, an e with an acute accent.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

FontLibrary::FontLibrary() {
    paths_[0] = kDefaultFontPath;
    paths_[1] = kDefaultBoldFontPath;
    // The stroke font's quads are plain filled rectangles, so one white pixel serves as their
    // texture.
    white_ = makeTexture(ImageData(1, 1, Color::white()));
}

FontLibrary::~FontLibrary() = default;

// Loads nothing itself: with both slots empty, face() reads the new paths at the next use.
void FontLibrary::setFacePaths(std::string regularPath, std::string boldPath) {
    paths_[0] = std::move(regularPath);
    paths_[1] = std::move(boldPath);
    faces_[0].reset();
    faces_[1].reset();
    atlases_.clear();
    wraps_.clear();
    measures_.clear();
}

// Fills the slot on failure as well, with a face whose fallback flag is still set. face() then
// finds the slot taken and does not open the bad file again for every text.
bool FontLibrary::loadFace(FontWeight weight, const std::string& path) {
    const int slot = weight == FontWeight::Bold ? 1 : 0;
    wraps_.clear();  // lines measured with the face this replaces, even when loading fails
    measures_.clear();
    auto f = std::make_unique<Face>();
    f->loaded = true;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        logError("font: cannot open " + path);
        faces_[slot] = std::move(f);
        return false;
    }
    // The stream was opened at its end, so its position is the file's size; it has to go back to 0
    // before the read.
    const std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<size_t>(size) > kMaxFontFileBytes) {
        logError("font: " + path + " has an unusable size");
        faces_[slot] = std::move(f);
        return false;
    }
    f->bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(f->bytes.data()), size);
    const int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    // The stream is tested here as well, so a read that came up short is refused along with data
    // that is no font.
    if (!in || offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) {
        logError("font: " + path + " is not a TrueType font");
        f->bytes.clear();
        faces_[slot] = std::move(f);
        return false;
    }
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
    f->fallback = false;
    // Atlases of the face being replaced point at its bytes.
    const Face* old = faces_[slot].get();
    atlases_.remove_if([old](const std::unique_ptr<Atlas>& a) { return a->face == old; });
    faces_[slot] = std::move(f);
    return true;
}

// A bold face that could not be loaded gives way to the regular one. A regular face that could not
// be loaded is still returned, so callers must check fallback before using info. The recursion is
// one step deep, as slot 0 never takes that branch.
FontLibrary::Face& FontLibrary::face(FontWeight weight) {
    const int slot = weight == FontWeight::Bold ? 1 : 0;
    if (!faces_[slot]) {
        if (!loadFace(weight, paths_[slot])) {
            if (slot == 0) logError("font: no regular face, text uses the built-in stroke font");
        }
    }
    if (slot == 1 && faces_[1]->fallback) return face(FontWeight::Regular);
    return *faces_[slot];
}

bool FontLibrary::usesFallback(FontWeight weight) { return face(weight).fallback; }

void FontLibrary::setGlyphPixelsKept(bool kept) {
    if (kept == glyphPixelsKept_) return;
    glyphPixelsKept_ = kept;
    atlases_.clear();  // drawn the other way
}

// Keeps the most recently used atlas at the front and drops from the back. Splicing relinks the
// list node without moving the atlas, so a hit leaves references to it valid. A later call for
// another size may evict the atlas, so the returned reference should not be stored.
GlyphAtlas& FontLibrary::atlas(Face& f, int pixelSize) {
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
        if ((*it)->face == &f && (*it)->glyphs.pixelSize() == pixelSize) {
            atlases_.splice(atlases_.begin(), atlases_, it);
            return atlases_.front()->glyphs;
        }
    }
    // Nothing is drawn yet: a size's glyphs go into its atlas as texts first show them.
    atlases_.push_front(std::unique_ptr<Atlas>(new Atlas{&f, GlyphAtlas(f.info, pixelSize, glyphPixelsKept_)}));
    while (atlases_.size() > kMaxCachedSizes) atlases_.pop_back();
    return atlases_.front()->glyphs;
}

float FontLibrary::lineHeight(const TextStyle& style) {
    const float size = std::isfinite(style.size) ? std::max(style.size, 0.0f) : 0.0f;
    const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f;
    Face& f = face(style.weight);
    // Size 20 at spacing 1 gives 20 * 12 / 10 = 24 pixels.
    if (f.fallback) return size * 12.0f / kStrokeUnitsPerEm * spacing;
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, size);
    // The descent is normally negative in stb_truetype, below the baseline, so subtracting it adds
    // to the height.
    return (f.ascent - f.descent + f.lineGap) * scale * spacing;
}

glm::vec2 FontLibrary::measure(std::string_view text, const TextStyle& style) {
    // What the size depends on: the text, the size, the line spacing and the face.
    std::string key(text);
    // The raw bytes of the floats go into the key, so sizes that differ by the slightest amount
    // get entries of their own. Colour is left out because it does not change the size.
    const float numbers[2] = {style.size, style.lineSpacing};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += style.weight == FontWeight::Bold ? 'b' : 'r';
    if (auto it = measures_.find(key); it != measures_.end()) return it->second;
    const glm::vec2 size = run(text, {0.0f, 0.0f}, style, false).size;
    // A full store is emptied at once rather than entry by entry, before the new size goes in.
    if (measures_.size() >= kMaxCachedMeasures) measures_.clear();
    measures_.emplace(std::move(key), size);
    return size;
}

TextRun FontLibrary::layout(std::string_view text, glm::vec2 topLeft, const TextStyle& style) {
    return run(text, topLeft, style, true);
}

// The pen is the distance from the start of the current line, and lines counts from 1, so the
// first line sits at offset 0. A newline keeps the widest pen so far and starts again at 0; a
// trailing one still adds a line to the height.
TextRun FontLibrary::run(std::string_view text, glm::vec2 topLeft, const TextStyle& style, bool makeQuads) {
    TextRun out;
    const float size = std::isfinite(style.size) ? std::clamp(style.size, 0.0f, 4096.0f) : 0.0f;
    // Empty text has size 0 by 0, not the height of one line.
    if (text.empty() || size <= 0.0f) return out;
    const std::vector<char32_t> chars = decodeUtf8(text);
    const float line = lineHeight(style);
    Face& f = face(style.weight);
    int lines = 1;
    float width = 0.0f, pen = 0.0f;

    if (f.fallback) {
        out.texture = white_;
        const float unit = size / kStrokeUnitsPerEm;
        std::vector<char> buffer(64 * 270);
        for (char32_t c : chars) {
            if (c == '\n') {
                width = std::max(width, pen);
                pen = 0.0f;
                ++lines;
                continue;
            }
            // The stroke font gets printable ASCII only; other characters, U+FFFD included, show
            // as '?'.
            char ch[2] = {static_cast<char>(c >= 32 && c < 127 ? c : '?'), 0};
            const float advance = static_cast<float>(stb_easy_font_width(ch)) * unit;
            if (makeQuads) {
                const int quads =
                    stb_easy_font_print(0, 0, ch, nullptr, buffer.data(), static_cast<int>(buffer.size()));
                const float* v = reinterpret_cast<const float*>(buffer.data());
                for (int q = 0; q < quads; ++q) {
                    const float* p0 = v + q * 16;  // 4 vertices of 16 bytes: x y z rgba
                    // A quad is 16 floats, four for each vertex. Eight floats on is the third
                    // vertex, the corner opposite the first, so these two give the whole
                    // rectangle.
                    const float* p2 = v + q * 16 + 8;
                    GlyphQuad g;
                    g.screen = {topLeft.x + pen + p0[0] * unit, topLeft.y + (lines - 1) * line + (p0[1] + 1.0f) * unit,
                                (p2[0] - p0[0]) * unit, (p2[1] - p0[1]) * unit};
                    g.uv = {0, 0, 1, 1};
                    out.quads.push_back(g);
                }
            }
            pen += advance;
        }
        width = std::max(width, pen);
        out.size = {width, line * lines};
        return out;
    }

    // Bake at the nearest whole size and scale, so sizes in between stay sharp enough.
    const int baked = std::clamp(static_cast<int>(std::lround(size)), kMinBakedSize, kMaxBakedSize);
    GlyphAtlas& a = atlas(f, baked);
    // A codepoint the atlas does not draw shows as '?', so text is never dropped silently.
    auto shown = [](char32_t c) { return GlyphAtlas::drawsCodepoint(c) ? c : U'?'; };
    // The whole text is drawn into the atlas before its size and glyph rectangles are read below,
    // so the quads match the atlas after drawing. Measuring skips this step and needs only the
    // metrics.
    if (makeQuads) {
        std::vector<char32_t> needed;
        needed.reserve(chars.size());
        for (char32_t c : chars)
            if (c != '\n') needed.push_back(shown(c));
        a.draw(needed);
        out.texture = a.texture();
    }
    const float atlasWidth = static_cast<float>(a.width()), atlasHeight = static_cast<float>(a.height());
    // Size 320 is baked at 160 and k is 2; size 14 is baked at 14 and k is exactly 1, which turns
    // on the pixel rounding below.
    const float k = size / static_cast<float>(baked);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, size);
    const float ascent = f.ascent * scale;
    char32_t previous = 0;
    for (char32_t c : chars) {
        if (c == '\n') {
            width = std::max(width, pen);
            pen = 0.0f;
            ++lines;
            // No kerning is applied across a line break.
            previous = 0;
            continue;
        }
        const char32_t drawn = shown(c);
        const GlyphAtlas::Glyph* g = a.metrics(drawn);
        if (!g) continue;
        if (previous) pen += f.kern(previous, c) * scale;
        // A glyph with no pixels, such as a space, makes no quad but still moves the pen.
        if (makeQuads && g->x1 > g->x0) {
            const float baseline = topLeft.y + (lines - 1) * line + ascent;
            // Whole pixels at the baked size keep glyph edges crisp.
            const float x = k == 1.0f ? std::round(topLeft.x + pen) : topLeft.x + pen;
            // Only the quad is rounded. The pen keeps its fraction, so rounding errors do not add
            // up along the line.
            const float y = k == 1.0f ? std::round(baseline) : baseline;
            GlyphQuad q;
            q.screen = {x + g->left * k, y + g->top * k, (g->right - g->left) * k, (g->bottom - g->top) * k};
            q.uv = {g->x0 / atlasWidth, g->y0 / atlasHeight, (g->x1 - g->x0) / atlasWidth,
                    (g->y1 - g->y0) / atlasHeight};
            out.quads.push_back(q);
        }
        pen += g->advance * k;
        previous = drawn;
    }
    // The last line has no newline to record its width.
    width = std::max(width, pen);
    out.size = {width, line * lines};
    return out;
}

std::vector<std::string> FontLibrary::wrap(std::string_view text, float maxWidth, const TextStyle& style) {
    // What the lines depend on: the text, the width, the size and the face.
    std::string key(text);
    // Line spacing is not part of the key: it changes the height of lines, not where they break.
    const float numbers[2] = {maxWidth, style.size};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += style.weight == FontWeight::Bold ? 'b' : 'r';
    if (auto it = wraps_.find(key); it != wraps_.end()) return it->second;
    if (wraps_.size() >= kMaxCachedWraps) wraps_.clear();
    return wraps_.emplace(std::move(key), wrapLines(text, maxWidth, style)).first->second;
}

// Fills each line greedily with as many words as fit, one newline-separated paragraph at a time.
// Every paragraph gives at least one line, so empty text returns a single empty string.
std::vector<std::string> FontLibrary::wrapLines(std::string_view text, float maxWidth, const TextStyle& style) {
    std::vector<std::string> lines;
    // Straight to the layout: the many trial lines would only crowd out the kept measures.
    auto fits = [&](const std::string& s) { return run(s, {0.0f, 0.0f}, style, false).size.x <= maxWidth; };
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string current;
        size_t i = 0;
        // Reaching the size itself lets a trailing space yield one last empty word, which keeps
        // that space in the line when it fits.
        while (i <= paragraph.size()) {
            const size_t space = paragraph.find(' ', i);
            const std::string_view word =
                paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
            std::string candidate = current;
            if (!candidate.empty()) candidate += ' ';
            candidate += word;
            // The first word of a line is taken whatever its width; if it is too wide, the loop
            // below cuts it.
            if (current.empty() || fits(candidate)) {
                current = std::move(candidate);
            } else {
                lines.push_back(std::move(current));
                current = std::string(word);
            }
            // A word wider than the whole line is cut between characters.
            while (!fits(current)) {
                // Grow the head a whole UTF-8 character at a time (skip continuation bytes).
                size_t cut = 0;
                while (cut < current.size()) {
                    size_t next = cut + 1;
                    while (next < current.size() && (static_cast<unsigned char>(current[next]) & 0xC0) == 0x80) ++next;
                    // The first character is accepted without a test, so each cut takes at least
                    // one and the loop moves on. With room for three equal letters, "abcdefgh"
                    // becomes "abc" and "def", and "gh" stays current for the next word to join.
                    if (cut > 0 && !fits(current.substr(0, next))) break;
                    cut = next;
                }
                std::string head = current.substr(0, cut);
                if (head.size() >= current.size()) break;  // one glyph wider than the line
                lines.push_back(head);
                current.erase(0, head.size());
            }
            if (space == std::string_view::npos) break;
            i = space + 1;
        }
        lines.push_back(std::move(current));
        if (end == std::string_view::npos) break;
        // A newline at the very end leaves an empty paragraph and so one more empty line, as in
        // run's line count.
        start = end + 1;
    }
    return lines;
}

// "two words" broken over two lines can pass, with 2 lines for 2 words; a single long word cut in
// two cannot, with 2 lines for 1 word.
bool textFits(FontLibrary& fonts, std::string_view text, float pixels, bool bold, glm::vec2 box) {
    const TextStyle style{.size = pixels, .weight = bold ? FontWeight::Bold : FontWeight::Regular};
    const std::vector<std::string> lines = fonts.wrap(text, box.x, style);
    float widest = 0.0f;
    // Wrapping alone does not guarantee the width, since a glyph wider than the box stays on its
    // line.
    for (const std::string& line : lines) widest = std::max(widest, fonts.measure(line, style).x);
    // More lines than words: a word was broken inside, which does not count as fitting either.
    const std::size_t words = 1 + std::size_t(std::count(text.begin(), text.end(), ' '));
    // Both directions allow one pixel over the box.
    return lines.size() <= words && widest <= box.x + 1.0f &&
           fonts.lineHeight(style) * float(lines.size()) <= box.y + 1.0f;
}

}  // namespace platform
