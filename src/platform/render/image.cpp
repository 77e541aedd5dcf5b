// Images, textures and PNG writing (stb_image_write).
#include "platform/render/image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <stb_image_write.h>

#include "platform/base/log.h"

namespace platform {

namespace {
// Makes, checks and converts RGBA8 pixel buffers, writes them out as PNG, and wraps them as
// textures that renderers can cache. Sizes given to the filling constructor or the byte importer
// pass one shared side limit, and a refused size leaves an image that empty() reports. A Texture
// takes its id once, at construction, from a process-wide counter. Replacing its pixels or asking
// to edit them raises the revision, so a cached copy can be seen to be stale.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
bool sideOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }
}  // namespace

ImageData::ImageData(int w, int h, Color fill) {
    if (!sideOk(w, h)) {
        // A 0 x 0 request quietly gives an empty image, while any other bad size, such as 0 x 5,
        // is logged. Both return before the members are set, so width and height stay 0.
        if (w != 0 || h != 0) logError("image: refusing size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    width = w;
    height = h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

void ImageData::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = pixel(x, y);
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// The reference is the pixel at (x, y). All four bytes are compared, so a pixel that differs only
// in alpha counts too.
size_t ImageData::countPixelsUnlike(int x, int y) const {
    if (empty() || x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* ref = pixel(x, y);
    size_t count = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (std::memcmp(&rgba[i], ref, 4) != 0) ++count;
    return count;
}

ImageData imageFromRgba(int width, int height, const std::uint8_t* bytes, size_t byteCount) {
    // The sides are checked before the product, where a negative one would turn into a huge
    // size_t. The count must match exactly: 2 x 2 takes 16 bytes, no more and no fewer.
    if (!sideOk(width, height) || bytes == nullptr || byteCount != static_cast<size_t>(width) * height * 4) {
        logError("image: " + std::to_string(byteCount) + " bytes do not make a " + std::to_string(width) + "x" +
                 std::to_string(height) + " RGBA image");
        return {};
    }
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.assign(bytes, bytes + byteCount);
    return image;
}

bool writePng(const ImageData& image, const std::string& path) {
    // The fields are public and can drift apart, and the PNG writer is told only the sides, so a
    // short buffer would be read past its end.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        logError("screenshot: nothing to write to " + path);
        return false;
    }
    stbi_flip_vertically_on_write(0);  // our rows already run top to bottom
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logError("screenshot: could not write " + path);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> encodePng(const ImageData& image) {
    std::vector<std::uint8_t> png;
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        logError("screenshot: nothing to encode");
        return png;
    }
    // The flip flag is global to stb_image_write, so it is set here as well and does not depend on
    // writePng having run.
    stbi_flip_vertically_on_write(0);
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
    // vector through context. Appending keeps the result right however many pieces arrive.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logError("screenshot: could not encode the picture");
        // Bytes may already have been appended before the failure; clearing them makes an empty
        // result mean failure.
        png.clear();
    }
    return png;
}

std::uint64_t nextRenderResourceId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because callers need only distinct numbers, not any ordering of
    // other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

ImageData halveImage(const ImageData& image) {
    if (image.empty()) return {};
    ImageData half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < half.height; ++y) {
        // The clamp matters only for a side of 1, where both rows become row 0. With an odd side
        // the last row is not sampled: height 5 gives 2 rows, read from rows 0 to 3.
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t* a = image.pixel(x0, y0);
            const std::uint8_t* b = image.pixel(x1, y0);
            const std::uint8_t* c = image.pixel(x0, y1);
            const std::uint8_t* d = image.pixel(x1, y1);
            std::uint8_t* out = half.pixel(x, y);
            // The sum is done in int, so four bytes cannot overflow, and the 2 rounds to nearest:
            // 0, 0, 0, 2 gives 1 where plain division would give 0.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return half;
}

Texture::Texture(ImageData image, TextureFilter filter, TextureWrap wrap, bool mipmaps)
    : image_(std::move(image)), filter_(filter), wrap_(wrap), mipmaps_(mipmaps), id_(nextRenderResourceId()) {}

void Texture::setImage(ImageData image) {
    image_ = std::move(image);
    ++revision_;
}

// The revision rises before the caller writes, so ask again for each round of edits: writes
// through a kept reference do not raise it.
ImageData& Texture::editImage() {
    ++revision_;
    return image_;
}

TextureRef makeTexture(ImageData image, TextureFilter filter, TextureWrap wrap, bool mipmaps) {
    return std::make_shared<Texture>(std::move(image), filter, wrap, mipmaps);
}

}  // namespace platform
