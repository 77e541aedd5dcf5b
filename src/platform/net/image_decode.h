// Downloaded images: the header is checked (PNG or JPEG, at most 1024 × 1024) before anything is
// allocated, then the pixels are decoded with stb_image.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace platform {

inline constexpr int kMaxDownloadedImageSide = 1024;

// Decodes a PNG or JPEG file held in `bytes` into RGBA rows. On refusal `image` is left as it
// was and `error` says why: not an image we take, a header announcing more than the limit, or a
// damaged file.
bool decodeDownloadedImage(std::string_view bytes, ImageData& image, std::string& error);

}  // namespace platform
