// Paints the widget UI's draw lists (platform/ui/painter.h) with a renderer's 2D pass: boxes as
// rounded rectangles, sprites by name from the built-in set or the texture sprites, text wrapped
// and aligned in its quad.
#pragma once

#include <set>
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/painter.h"

namespace platform {

class RendererUiPainter final : public UiPainter {
public:
    // The renderer must be in its 2D pass while painting.
    explicit RendererUiPainter(Renderer& renderer) : renderer_(&renderer) {}
    void setRenderer(Renderer& renderer) { renderer_ = &renderer; }

    void drawBox(const BoxCommand& box) override;
    void drawImage(const ImageCommand& image) override;
    void drawText(const TextCommand& text) override;
    glm::vec2 measureText(std::string_view text, float fontSize, bool bold) const override;
    void pushClip(const PixelRect& rect) override;
    void popClip() override;

private:
    TextureRef textureFor(const std::string& sprite, const PixelRect& rect);

    Renderer* renderer_;
    std::set<std::string, std::less<>> reported_;  // unknown sprite names, told once each
};

}  // namespace platform
