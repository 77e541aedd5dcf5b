// Outside bytes at the net facility's edge: images, JSON documents, address escaping and schemes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/engine/engine.h"
#include "platform/net/net.h"

namespace {

// Feeds malformed, oversized and ordinary input to the image decoder, the JSON reader, the URL
// escapers and the web client, and checks both the answer and the reported reason. Images are made
// in memory: png() either encodes real pixels through stb or, using be32 for the big-endian
// numbers, writes just a header that can claim any size. The web client test also needs an engine
// with the net facility installed, and runs one frame before looking at a request.
std::string be32(unsigned v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG of width x height; with `pixels` false only its header (a file that lies about its size;
// the decoder does not check chunk sums, so zeros do).
std::string png(unsigned width, unsigned height, bool pixels = true) {
    // Writing only the header lets a test claim 100000 x 100000 without first filling 40 GB of
    // pixels. The IHDR data is 13 bytes: two sizes of 4 and 5 more.
    if (!pixels) {
        // The length 5 is needed because the literal holds zero bytes; without it the string would
        // end after two.
        std::string header = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
        return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + header + be32(0) + std::string(16, '\0');
    }
    std::vector<unsigned char> rgba(std::size_t(width) * height * 4, 0x7f);
    std::string out;
    // The encoder hands its output to a callback with an untyped context, here the string to
    // append to. The last argument is the length of a row in bytes: 12 for a width of 3.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &out, int(width), int(height), 4, rgba.data(), int(width) * 4);
    return out;
}

TEST(DownloadedImages, HeaderIsCheckedBeforeDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        const char* error;
    } cases[] = {
        {"a small PNG", png(3, 2), true, ""},
        {"the largest side allowed", png(1024, 1), true, ""},
        {"one pixel too wide", png(1025, 1, false), false, "1025 x 1 pixels is over the limit"},
        {"a header announcing 100000 x 100000", png(100000, 100000, false), false, "100000 x 100000"},
        {"text", "<html>not an image</html>", false, "not a PNG or JPEG"},
        {"empty", "", false, "not a PNG or JPEG"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", false, "not a PNG or JPEG"},
        {"a PNG cut short", png(4, 4).substr(0, 40), false, "damaged image"},
        {"a JPEG start and nothing else", "\xFF\xD8\xFF\xE0", false, "unreadable image header"},
    };
    for (const Case& c : cases) {
        platform::DecodedImage image;
        // No case is 100 pixels wide, so a decoder that wrote to the image before refusing the
        // file would show.
        image.width = 100;
        std::string error;
        EXPECT_EQ(platform::decodeDownloadedImage(c.bytes, image, error), c.ok) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        if (!c.ok) EXPECT_EQ(image.width, 100) << c.what << ": a refused file leaves the image as it was";
    }
    platform::DecodedImage image;
    std::string error;
    ASSERT_TRUE(platform::decodeDownloadedImage(png(3, 2), image, error));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba.size(), 3u * 2u * 4u);
    // PNG is lossless, so the value that filled the source pixels must come back exactly.
    EXPECT_EQ(image.rgba.back(), 0x7f);
}

TEST(JsonDocuments, LimitsAndSafeReads) {
    std::string error;
    // The brackets balance, so depth is the only thing to object to, and it must be refused by the
    // limit of 64.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(platform::JsonDocument::parse(deep, error).ok());
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    EXPECT_FALSE(platform::JsonDocument::parse("<html>", error).ok());
    EXPECT_FALSE(platform::JsonDocument::parse(R"({"Group1": [], "Group1": ["x"]})", error).ok()) << "a key twice";

    platform::JsonDocument doc =
        platform::JsonDocument::parse(R"({"Group1": ["a", 7, null, "b"], "Group2": "x"})", error);
    ASSERT_TRUE(doc.ok()) << error;
    platform::JsonNode list = doc.root().member("Group1");
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(0).asString(), "a");
    EXPECT_EQ(list.at(1).asString(), "") << "an element that is not a string reads as empty";
    // Index 9 is past the four elements and reads as empty instead of failing.
    EXPECT_EQ(list.at(9).asString(), "");
    EXPECT_EQ(doc.root().member("Group2").size(), 0) << "not an array";
    EXPECT_EQ(doc.root().member("Group3").size(), 0) << "missing";
    // Asking a string for a member gives a null node, so reads can be chained without a check at
    // each step.
    EXPECT_TRUE(doc.root().member("Group1").at(0).member("x").isNull());
}

TEST(UrlEscaping, FormStyleAndSingleComponents) {
    // Form style turns a space into a plus and escapes the tilde; the component style below writes
    // %20 and keeps the tilde.
    EXPECT_EQ(platform::escapeUrl("Mall Day: 5/5 & more~"), "Mall+Day%3A+5%2F5+%26+more%7E");
    EXPECT_EQ(platform::escapeUrl("a-b_c.d*"), "a-b_c.d*");
    // Escaping goes byte by byte, so one accented letter of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(platform::escapeUrl("\xC3\xA9"), "%C3%A9");
    // One component: nothing in it ends the segment or starts a query or fragment.
    EXPECT_EQ(platform::escapeUrlComponent("com.pex.game_two-3~"), "com.pex.game_two-3~");
    // A literal plus must become %2B, or a form-style reader would take it for a space.
    EXPECT_EQ(platform::escapeUrlComponent("a b/c?d#e&f=g+*"), "a%20b%2Fc%3Fd%23e%26f%3Dg%2B%2A");
}

TEST(WebClient, OnlyWebAddressesAreFetched) {
    platform::Engine engine;
    platform::installNet(engine);
    // The address with a line break has an accepted scheme, so it shows that more than the scheme
    // is checked.
    for (const char* url : {"file:///etc/passwd", "ftp://example.com/x", "gopher://x", "http://a\nb", ""}) {
        platform::WebRequest request = platform::web().get(url);
        // A single frame must be enough to finish a refused request, with its error set.
        engine.frame(1.0 / 60.0);
        ASSERT_TRUE(request->done) << url;
        EXPECT_TRUE(request->networkError) << url;
        EXPECT_NE(request->error.find("refused address"), std::string::npos) << url;
    }
}

}  // namespace
