// Downloaded images: the header is checked (PNG or JPEG, at most 1024 × 1024) before anything is
// allocated, then the pixels are decoded with stb_image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kMaxDownloadedImageSide = 1024;

// Rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG or JPEG file held in `bytes` into RGBA rows. On refusal `image` is left as it
// was and `error` says why: not an image we take, a header announcing more than the limit, or a
// damaged file.
bool decodeDownloadedImage(std::string_view bytes, DecodedImage& image, std::string& error);

}  // namespace platform
