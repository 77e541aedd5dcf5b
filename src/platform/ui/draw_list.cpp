// Building the widget draw list: quads in window pixels, button tints, text sizes.
#include "platform/ui/draw_list.h"

#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

// Pixels per own unit along the widget's vertical axis (font sizes follow it).
float verticalPixelScale(const UiNode& node) {
    return glm::length(node.visual.applyToVector({0.0f, 1.0f})) * node.canvas->scaleFactor();
}

// The largest size from `own * scale` down to `own` at which the text stays inside its widget.
float fittedSize(const TextSizing& sizing, const UiText& text, float own, glm::vec2 box) {
    float size = own * sizing.scale;
    if (!sizing.fits || sizing.scale <= 1.0f) return size;
    while (size > own && !sizing.fits(text.text, size, text.bold, box)) size = std::max(own, size * 0.95f);
    return size;
}

}  // namespace

UiQuad nodeQuad(const UiNode& node) {
    const Canvas& canvas = *node.canvas;
    float s = canvas.scaleFactor();
    glm::vec2 centre = canvas.canvasToScreen(node.visual.apply((node.min + node.max) * 0.5f));
    glm::vec2 xAxis = node.visual.applyToVector({1.0f, 0.0f});
    glm::vec2 yAxis = node.visual.applyToVector({0.0f, 1.0f});
    glm::vec2 size = node.max - node.min;
    float width = size.x * glm::length(xAxis) * s;
    float height = size.y * glm::length(yAxis) * s;
    UiQuad quad;
    quad.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // Canvas units have y up, so the angle of the x axis there is the turn the player sees.
    float angle = std::atan2(xAxis.y, xAxis.x);
    quad.rotation = std::fabs(angle) < 1e-6f ? 0.0f : float(angle * 180.0 / 3.14159265358979323846);
    return quad;
}

void buildDrawList(const std::vector<UiNode>& nodes, UiDrawList& list, const TextSizing& sizing) {
    // Buttons tint their target image, which may sit on another object.
    std::unordered_map<const UiImage*, UiColor> tints;
    for (const UiNode& node : nodes)
        if (node.button)
            if (UiImage* image = node.button->shownImage()) tints[image] = node.button->currentTint();

    for (const UiNode& node : nodes) {
        if (!node.image && !node.text) continue;
        glm::vec2 size = node.max - node.min;
        if (!(size.x > 0.0f && size.y > 0.0f)) continue;
        UiQuad quad = nodeQuad(node);
        if (!(quad.rect.width > 0.0f && quad.rect.height > 0.0f)) continue;

        if (const UiImage* image = node.image) {
            UiColor tint = image->color;
            if (auto it = tints.find(image); it != tints.end()) tint *= it->second;
            if (tint.a > 0.0f) {
                const std::string& sprite = image->shownSprite();
                if (sprite.empty() && image->fillMethod == FillMethod::None) {
                    list.commands.emplace_back(BoxCommand{quad, tint});
                } else {
                    ImageCommand c;
                    c.quad = quad;
                    c.sprite = sprite;
                    c.tint = tint;
                    c.fillMethod = image->fillMethod;
                    c.fillAmount = image->fillAmount();
                    c.fillOrigin = image->fillOrigin;
                    c.fillClockwise = image->fillClockwise;
                    list.commands.emplace_back(std::move(c));
                }
            }
        }
        if (const UiText* text = node.text; text && !text->text.empty() && text->color.a > 0.0f) {
            TextCommand c;
            c.quad = quad;
            c.text = text->text;
            c.fontSize = fittedSize(sizing, *text, text->fontSize * verticalPixelScale(node),
                                    {quad.rect.width, quad.rect.height});
            c.color = text->color;
            c.alignment = text->alignment;
            c.bold = text->bold;
            list.commands.emplace_back(std::move(c));
        }
    }
}

}  // namespace platform
