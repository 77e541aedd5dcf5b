// Built-in sprites: every one draws something inside its square, names round-trip.
#include <gtest/gtest.h>

#include "platform/render/sprites.h"

using namespace platform;

TEST(Sprites, EachDrawsAShapeThatFitsAndHasSoftEdges) {
    for (int i = 0; i < kSpriteCount; ++i) {
        const Sprite s = static_cast<Sprite>(i);
        SCOPED_TRACE(std::string(spriteName(s)));
        const ImageData img = makeSpriteImage(s, 64);
        // Must hold before the loops, which read columns up to 63.
        ASSERT_EQ(img.width, 64);
        size_t solid = 0, soft = 0, borderInk = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint8_t a = img.pixel(x, y)[3];
                solid += a == 255;
                soft += a > 0 && a < 255;
                // Faint ink on the border is tolerated up to alpha 128, so a soft edge may fade
                // out there but a solid shape may not be cut off.
                if ((x == 0 || y == 0 || x == 63 || y == 63) && a > 128) ++borderInk;
            }
        // Integer division makes the bound 4096 / 20 = 204 fully opaque pixels.
        EXPECT_GT(solid, 64u * 64u / 20) << "at least a twentieth is ink";
        EXPECT_LT(solid, 64u * 64u) << "not a full square";
        EXPECT_GT(soft, 20u) << "edges are anti-aliased";
        EXPECT_EQ(borderInk, 0u) << "nothing touches the image edge";
        EXPECT_EQ(spriteFromName(spriteName(s)), s);
    }
    EXPECT_FALSE(spriteFromName("Nope").has_value());
}

// Equal references mean the very same texture, which matters because the 2D pass batches by
// texture: two copies of one sprite would split a draw.
TEST(Sprites, BuiltinTexturesAreSharedPerSpriteAndSize) {
    EXPECT_EQ(builtinSprite(Sprite::Lock, 64), builtinSprite(Sprite::Lock, 64));
    EXPECT_NE(builtinSprite(Sprite::Lock, 64), builtinSprite(Sprite::Lock, 32));
    EXPECT_EQ(builtinSprite(Sprite::Star, -3)->width(), 4) << "sizes are clamped";
}

// Odd sizes drop the remainder (5 x 3 becomes 2 x 1), but a side of 1 stays 1 instead of
// vanishing, so 1 x 8 becomes 1 x 4.
TEST(HalveImage, SizesRoundDownAndPixelsAreTheRoundedMeanOfTheirBlock) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    for (const Case c : {Case{64, 64, 32, 32}, {5, 3, 2, 1}, {1, 8, 1, 4}, {1, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const ImageData half = halveImage(ImageData(c.width, c.height, Color::hex(0x336699)));
        ASSERT_EQ(half.width, c.halfWidth);
        ASSERT_EQ(half.height, c.halfHeight);
        EXPECT_EQ(half.countPixelsUnlike(0, 0), 0u) << "a flat colour stays flat";
        // Channel 2 is blue, the last byte of 0x336699.
        EXPECT_EQ(half.pixel(0, 0)[2], 0x99);
    }
    ImageData block(2, 2);
    const std::uint8_t values[4] = {0, 1, 1, 255};
    for (int i = 0; i < 4; ++i) block.pixel(i % 2, i / 2)[0] = values[i];
    // The sum is 257, more than a byte holds, so it has to be added up in a wider type; 257 / 4 =
    // 64.25 gives 64.
    EXPECT_EQ(halveImage(block).pixel(0, 0)[0], 64) << "(0 + 1 + 1 + 255) / 4, rounded";
    // An image without pixels stays empty; the minimum side of 1 does not apply to it.
    EXPECT_TRUE(halveImage(ImageData()).empty());
}
