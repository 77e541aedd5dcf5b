// Text: measuring, line height, wrapping, UTF-8, and the built-in stroke font when the face files
// are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/render/font.h"

using namespace platform;

namespace {

// These tests check that the text functions agree with each other: measure gives the size of a
// text, wrap breaks it to a width, and layout places glyph quads that share a texture. Widths from
// measure are used as limits for wrap, so the checks don't depend on exact pixel numbers of a
// face. Tests on this fixture are skipped without the default face file, while the FontFallback
// tests build their own library and need no real face.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDefaultFontPath))
            GTEST_SKIP() << kDefaultFontPath << " is missing (package fonts-dejavu-core)";
    }
    FontLibrary fonts;
};

}  // namespace

TEST_F(FontTest, MeasuresGrowWithTextAndSizeAndLines) {
    const TextStyle small{.size = 20}, big{.size = 40};
    const glm::vec2 a = fonts.measure("Level 1", small);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_NEAR(a.y, fonts.lineHeight(small), 1e-4f);
    EXPECT_GT(fonts.measure("Level 10", small).x, a.x);
    // Twice the size should give twice the width, but glyph widths need not scale exactly, so 4%
    // of the doubled width is allowed either way.
    EXPECT_NEAR(fonts.measure("Level 1", big).x, 2.0f * a.x, 0.08f * a.x);
    const glm::vec2 two = fonts.measure("Level 1\nLevel 12", small);
    EXPECT_NEAR(two.y, 2.0f * fonts.lineHeight(small), 1e-3f);
    EXPECT_NEAR(two.x, fonts.measure("Level 12", small).x, 1e-3f) << "the widest line";
    EXPECT_GT(fonts.measure("Bold", {.size = 20, .weight = FontWeight::Bold}).x, fonts.measure("Bold", small).x);
    EXPECT_EQ(fonts.measure("", small), glm::vec2(0.0f));
    // A size that is not a number gives an empty box, so NaN can't spread into a layout built on
    // it.
    EXPECT_EQ(fonts.measure("x", {.size = NAN}), glm::vec2(0.0f));
}

TEST_F(FontTest, LayoutMakesOneQuadPerVisibleGlyphInsideTheMeasuredBox) {
    const TextStyle style{.size = 32};
    const TextRun run = fonts.layout("Hi you", {100, 50}, style);
    ASSERT_TRUE(run.texture);
    EXPECT_EQ(run.quads.size(), 5u) << "the space draws nothing";
    for (const GlyphQuad& q : run.quads) {
        // The text starts at x = 100, but a glyph may reach slightly left of its starting point,
        // so one pixel is allowed; the right and bottom edges get the same.
        EXPECT_GE(q.screen.x, 99.0f);
        EXPECT_GE(q.screen.y, 50.0f);
        EXPECT_LE(q.screen.x + q.screen.width, 100.0f + run.size.x + 1.0f);
        EXPECT_LE(q.screen.y + q.screen.height, 50.0f + run.size.y + 1.0f);
        EXPECT_GT(q.uv.width, 0.0f);
    }
}

TEST_F(FontTest, Utf8IsDecodedAndMalformedBytesBecomeReplacements) {
    // The two bytes C3 A9 make one character, E9, and the three bytes E2 80 A6 make 2026.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x80\xA6"), (std::vector<char32_t>{U'a', 0xE9, 0x2026}));
    // A first byte whose second is missing at the end of the text gives one replacement, without
    // reading on.
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::vector<char32_t>{0xFFFD, U'z'}));
    // 28 cannot continue the sequence E2 began, so E2 alone is replaced and 28 is read afresh as
    // '('. A1 can only continue a sequence, so it becomes a second replacement. A bad byte never
    // swallows the good one after it.
    EXPECT_EQ(decodeUtf8("\xE2\x28\xA1"), (std::vector<char32_t>{0xFFFD, U'(', 0xFFFD}));
    // Unknown glyphs still draw (as '?'), so layout never drops text silently.
    EXPECT_EQ(fonts.layout("\xF0\x9F\x98\x80", {0, 0}, {}).quads.size(), 1u);
}

TEST_F(FontTest, WrapFitsLinesAndCutsOverlongWords) {
    const TextStyle style{.size = 20};
    // The limit is one pixel more than the first three words, so they fit on a line and "mall" has
    // to go to the next.
    const float width = fonts.measure("Drive to the", style).x + 1.0f;
    const auto lines = fonts.wrap("Drive to the mall and park\nthen shop", width, style);
    // The line break in the text always starts a new line, so there are at least three. Asserting
    // it first also makes front() and back() valid.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Drive to the");
    EXPECT_EQ(lines.back(), "then shop");
    for (const auto& line : lines) EXPECT_LE(fonts.measure(line, style).x, width);
    // There is no space to break at, so the word is cut between letters to fit about five at a
    // time. Joining the pieces must give the word back, with no letter lost and no hyphen added.
    const auto cut = fonts.wrap("Supercalifragilistic", fonts.measure("Super", style).x + 0.5f, style);
    EXPECT_GT(cut.size(), 2u);
    std::string joined;
    for (const auto& c : cut) joined += c;
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(FontTest, KeptWrapsAndMeasuresFollowWidthSizeSpacingAndAReplacedFace) {
    const TextStyle style{.size = 20};
    const std::string text = "Drive to the mall and park";
    const float width = fonts.measure("Drive to the", style).x + 1.0f;
    const auto first = fonts.wrap(text, width, style);
    const glm::vec2 size = fonts.measure(text, style);
    // The same question must get the same answer, and the calls with another width or size must
    // not be given this one's result.
    EXPECT_EQ(fonts.wrap(text, width, style), first);
    EXPECT_NE(fonts.wrap(text, width * 2.0f, style), first);
    EXPECT_NE(fonts.wrap(text, width, {.size = 30}), first);
    // Asked again after the other styles were used, the first style must still get its own size.
    EXPECT_EQ(fonts.measure(text, style), size);
    EXPECT_GT(fonts.measure(text, {.size = 20, .weight = FontWeight::Bold}).x, size.x);
    EXPECT_GT(fonts.measure(text, {.size = 20, .lineSpacing = 2.0f}).y, size.y);
    // Returning keeps the checks above as a passed test when only the bold file is missing.
    if (!std::filesystem::exists(kDefaultBoldFontPath)) return;
    // The same words in a wider face break sooner, as a library that never saw the old face says.
    ASSERT_TRUE(fonts.loadFace(FontWeight::Regular, kDefaultBoldFontPath));
    // This library uses the bold file as its regular face from the start, so its answers owe
    // nothing to the old face. Matching it shows that loadFace left no earlier wrap or size in
    // use, and the comparisons with first and size show that the answers did change.
    FontLibrary fresh;
    fresh.setFacePaths(kDefaultBoldFontPath, kDefaultBoldFontPath);
    EXPECT_EQ(fonts.wrap(text, width, style), fresh.wrap(text, width, style));
    EXPECT_NE(fonts.wrap(text, width, style), first);
    EXPECT_EQ(fonts.measure(text, style), fresh.measure(text, style));
    EXPECT_NE(fonts.measure(text, style), size);
}

TEST_F(FontTest, WithoutGlyphPixelsTextLaysOutExactlyAsWithThem) {
    FontLibrary measuring;
    // The choice is made before the library handles any text, so all its glyphs are treated alike.
    measuring.setGlyphPixelsKept(false);
    const std::string text = "Park in the green bay \xE2\x80\x94 fast!\nThen \xC3\xA9t\xC3\xA9";
    for (float size : {9.0f, 24.0f, 31.4f, 160.0f, 400.0f}) {
        for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            SCOPED_TRACE(std::to_string(size));
            const TextStyle style{.size = size, .weight = weight};
            // Equality is exact here and below: a layout made without pixels has to stand in for
            // one made with them, so even a rounding difference counts.
            EXPECT_EQ(measuring.measure(text, style), fonts.measure(text, style));
            // The limit grows with the size, so the text has to wrap at 400 as it does at 9.
            EXPECT_EQ(measuring.wrap(text, size * 4.0f, style), fonts.wrap(text, size * 4.0f, style));
            const TextRun with = fonts.layout(text, {3, 7}, style), without = measuring.layout(text, {3, 7}, style);
            ASSERT_EQ(without.quads.size(), with.quads.size());
            for (size_t i = 0; i < with.quads.size(); ++i) {
                EXPECT_EQ(without.quads[i].screen, with.quads[i].screen);
                EXPECT_EQ(without.quads[i].uv, with.quads[i].uv);
            }
            ASSERT_TRUE(without.texture);
            EXPECT_EQ(without.texture->width(), 1) << "no atlas pixels kept";
            EXPECT_GT(with.texture->width(), 1) << "the drawing atlas holds the glyphs";
        }
    }
    // Each size keeps a texture of its own, so 2D batches break where they break with pixels.
    EXPECT_NE(measuring.layout("a", {}, {.size = 20}).texture, measuring.layout("a", {}, {.size = 21}).texture);
}

TEST(FontFallback, MissingFacesUseTheStrokeFontAndSayItOnce) {
    // The capture comes before the library so that it also hears messages from the first use of a
    // face.
    LogCapture log;
    FontLibrary fonts;
    fonts.setFacePaths("/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
    EXPECT_TRUE(fonts.usesFallback(FontWeight::Regular));
    EXPECT_TRUE(fonts.usesFallback(FontWeight::Bold));
    const glm::vec2 size = fonts.measure("Hello", {.size = 20});
    EXPECT_GT(size.x, 20.0f);
    // Five letters give more than five quads, so unlike a real face the stroke font may use
    // several quads for one letter.
    EXPECT_GT(fonts.layout("Hello", {0, 0}, {.size = 20}).quads.size(), 5u);
    // This second call gives a repeated message the chance to appear. Two missing files and one
    // switch make the limit of 3 below.
    fonts.measure("again", {.size = 20});
    EXPECT_TRUE(log.contains("built-in stroke font"));
    EXPECT_LE(log.errorCount(), 3) << "one line per missing file, one for the switch";
}

TEST(FontFallback, AFileThatIsNotAFontIsRefused) {
    const std::string path = ::testing::TempDir() + "/not_a_font.ttf";
    { std::ofstream(path) << "definitely not a font"; }
    // The temporary stream above closes at the end of its statement, so the text is in the file
    // before loadFace reads it.
    LogCapture log;
    FontLibrary fonts;
    EXPECT_FALSE(fonts.loadFace(FontWeight::Regular, path));
    EXPECT_TRUE(log.contains("not a TrueType font"));
    // A refused file must leave the library usable, so text still gets a width.
    EXPECT_GT(fonts.measure("still measures", {.size = 16}).x, 0.0f);
}
