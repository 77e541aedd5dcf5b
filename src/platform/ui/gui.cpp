// Immediate-mode calls, collected into the running UI system's gui list.
#include "platform/ui/gui.h"

#include "platform/base/log.h"
#include "platform/ui/sprites.h"
#include "platform/ui/ui_system.h"

namespace platform::gui {
namespace {

void add(int depth, UiDrawCommand command) {
    if (UiSystem* ui = UiSystem::current()) {
        ui->addGui(depth, std::move(command));
        return;
    }
    static bool told = false;  // once: a missing UI system would otherwise log every frame
    if (!told) logError("gui drawing without a UI system installed; the calls are dropped");
    told = true;
}

UiQuad quadOf(const PixelRect& rect) { return UiQuad{rect, 0.0f}; }

}  // namespace

void describeStyle(Describer& d, std::string_view prefix, Style& style) {
    std::string p(prefix);
    // keys under the owner's prefix, e.g. "gui1.fontSize"
    d.field(p + ".fontSize", style.fontSize);
    d.field(p + ".color", style.color);
    d.field(p + ".alignment", style.alignment);
    d.field(p + ".bold", style.bold);
}

void label(const PixelRect& rect, std::string_view text, const Style& style, int depth) {
    TextCommand c;
    c.quad = quadOf(rect);
    c.text = std::string(text);
    c.fontSize = style.fontSize;
    c.color = style.color;
    c.alignment = style.alignment;
    c.bold = style.bold;
    add(depth, std::move(c));
}

void box(const PixelRect& rect, UiColor fill, float cornerRadius, int depth) {
    add(depth, BoxCommand{quadOf(rect), fill, cornerRadius});
}

void texture(const PixelRect& rect, int textureId, UiColor tint, int depth) {
    if (textureId <= 0) return;  // no texture: nothing to draw, as with an unset crosshair
    ImageCommand c;
    c.quad = quadOf(rect);
    c.sprite = textureSpriteName(textureId);
    c.tint = tint;
    add(depth, std::move(c));
}

void sprite(const PixelRect& rect, std::string_view spriteName, UiColor tint, int depth) {
    ImageCommand c;
    c.quad = quadOf(rect);
    c.sprite = std::string(spriteName);
    c.tint = tint;
    add(depth, std::move(c));
}

glm::vec2 screenSize() {
    UiSystem* ui = UiSystem::current();
    return ui ? ui->windowSize() : glm::vec2(1280.0f, 720.0f);
}

}  // namespace platform::gui
