// Checking and decoding downloaded icons.
#include "platform/net/image_decode.h"

#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Turns downloaded bytes into RGBA pixels, accepting only PNG and JPEG. The checks run from cheap
// to costly: the leading bytes, the file length, the size stated in the header, and only then the
// full decode. A failed check fills the error text and returns false, and the caller's image is
// written only after the decode has succeeded.
enum class ImageKind { Unknown, Png, Jpeg };

ImageKind kindOf(std::string_view bytes) {
    static constexpr unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ImageKind::Png;
    // The casts matter where char is signed: the byte 0xFF would then read as -1 and never equal
    // 0xFF.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

}  // namespace

bool decodeDownloadedImage(std::string_view bytes, DecodedImage& image, std::string& error) {
    ImageKind kind = kindOf(bytes);
    if (kind == ImageKind::Unknown) {
        error = "not a PNG or JPEG image (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The decoder takes the length as an int, so a larger file must stop before the conversion
    // below.
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "image file too large";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    // A PNG's size sits at a fixed place in its first chunk; read it ourselves so a size too big
    // for the decoder still gets a line that says so.
    if (kind == ImageKind::Png && bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // Reads four bytes, highest first: 00 00 02 00 gives 512. Widening before the shift keeps
        // a high first byte from overflowing int. The last read ends at byte 23, hence the test
        // for 24 bytes.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
                   (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
        };
        std::uint32_t w = be32(16), h = be32(20);
        // Compared as unsigned, so a size with its top bit set counts as huge rather than
        // negative.
        if (w > std::uint32_t(kMaxDownloadedImageSide) || h > std::uint32_t(kMaxDownloadedImageSide)) {
            error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over the limit of " +
                    std::to_string(kMaxDownloadedImageSide) + " x " + std::to_string(kMaxDownloadedImageSide);
            return false;
        }
    }
    // The header alone: a few bytes announcing a huge picture are refused here, before the
    // decoder would allocate for it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("unreadable image header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return false;
    }
    // Applies to both formats and is the only size limit a JPEG meets; it also refuses zero sizes.
    if (width <= 0 || height <= 0 || width > kMaxDownloadedImageSide || height > kMaxDownloadedImageSide) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is over the limit of " +
                std::to_string(kMaxDownloadedImageSide) + " x " + std::to_string(kMaxDownloadedImageSide);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds, while channels still reports the file's
    // own count. The unique_ptr frees the pixels on every way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        error = std::string("damaged image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return false;
    }
    image.width = width;
    image.height = height;
    // Widened before multiplying so the byte count is not worked out in int.
    image.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return true;
}

}  // namespace platform
