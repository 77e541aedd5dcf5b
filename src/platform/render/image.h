// Colours, CPU-side RGBA8 images and textures (images with a cached GPU copy) for drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

// A colour with straight (not premultiplied) alpha; components 0..1, in sRGB as artists pick them.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    // 0xRRGGBB, as colour pickers print it.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 vec4() const { return {r, g, b, a}; }
    // The scene's and the widgets' colours are glm vectors.
    static constexpr Color from(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// A drawn frame's depth: rows top to bottom, one value a pixel, 0 at the near plane, 1 at the far.
struct DepthImage {
    int width = 0;
    int height = 0;
    std::vector<float> depth;

    bool empty() const { return width <= 0 || height <= 0; }
    float at(int x, int y) const { return depth[static_cast<size_t>(y) * width + x]; }
};

// Rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    ImageData() = default;
    ImageData(int w, int h, Color fill = Color::clear());
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    void setPixel(int x, int y, Color c);
    // Number of pixels that differ from the pixel at (0, 0): a cheap "is anything drawn" check.
    size_t countPixelsUnlike(int x, int y) const;
};

// The next mipmap level: each side halved and rounded down (at least 1, as GL sizes its levels),
// each pixel the rounded mean of the 2 x 2 block it covers (a side of 1 pairs a pixel with
// itself). Empty for an empty image.
ImageData halveImage(const ImageData& image);

// Largest image side accepted from memory or made by code; a bad size is refused, not allocated.
inline constexpr int kMaxImageSide = 8192;

// Checks size and byte count; logs and returns an empty image when they do not match.
ImageData imageFromRgba(int width, int height, const std::uint8_t* bytes, size_t byteCount);

// Writes a PNG; logs and returns false on failure (bad path, empty image).
bool writePng(const ImageData& image, const std::string& path);
// The PNG file's bytes in memory; empty (logged) for an empty image.
std::vector<std::uint8_t> encodePng(const ImageData& image);

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// An image the renderers can draw. The pixels stay on the CPU (the null renderer and tests read
// them); the GL renderer uploads on first use and again after setImage bumps the revision.
class Texture {
public:
    explicit Texture(ImageData image, TextureFilter filter = TextureFilter::Linear,
                     TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = false);

    const ImageData& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    bool mipmaps() const { return mipmaps_; }
    void setImage(ImageData image);
    // The pixels to change in place (a font atlas drawing more glyphs into the same size):
    // bumps the revision, so GL sends them again before the texture's next draw.
    ImageData& editImage();

    std::uint64_t id() const { return id_; }
    std::uint32_t revision() const { return revision_; }

private:
    ImageData image_;
    TextureFilter filter_;
    TextureWrap wrap_;
    bool mipmaps_;
    std::uint64_t id_;
    std::uint32_t revision_ = 1;
};

using TextureRef = std::shared_ptr<const Texture>;

TextureRef makeTexture(ImageData image, TextureFilter filter = TextureFilter::Linear,
                       TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = false);

// Next id for GPU-cached resources (meshes, textures); never 0, unique for the process.
std::uint64_t nextRenderResourceId();

}  // namespace platform
