// The widget UI painted with the 2D pass.
#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/sprites.h"
#include "platform/ui/sprites.h"

namespace platform {

namespace {

// Carries out the widget UI's drawing commands on the 2D renderer. Boxes become filled rectangles;
// images become a rectangle or a textured picture, depending on sprite name and fill method; text
// is wrapped, aligned and drawn line by line. The helpers translate rectangles, turn direction and
// fill settings into the renderer's terms. Between calls the painter remembers the sprite names it
// has already reported as missing.
Rect rect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// The widget's turn is counter-clockwise as the player sees it; the 2D pass turns clockwise.
float clockwise(float uiRotation) { return std::isfinite(uiRotation) ? -uiRotation : 0.0f; }

// Sprite images come in powers of two near their size on screen, so edges stay sharp.
int spriteSizeFor(const PixelRect& r) {
    const float longest = std::max(r.width, r.height);
    // A longest side of 100 gives 128; above 512 the picture is stretched. With five possible
    // sizes, the cache in builtinSprite stays small while widgets grow and shrink.
    int size = 32;
    while (size < longest && size < 512) size *= 2;
    return size;
}

// What origin means depends on the method: for the straight fills 1 is the far side (right or top)
// and other values the near one. For the radial fill 0 to 3 go bottom, right, top, left, and
// values beyond are clamped, so 7 counts as left.
FillStart fillStart(FillMethod method, int origin) {
    switch (method) {
        case FillMethod::Horizontal: return origin == 1 ? FillStart::Right : FillStart::Left;
        case FillMethod::Vertical: return origin == 1 ? FillStart::Top : FillStart::Bottom;
        case FillMethod::Radial360: {
            constexpr FillStart order[4] = {FillStart::Bottom, FillStart::Right, FillStart::Top, FillStart::Left};
            return order[std::clamp(origin, 0, 3)];
        }
        case FillMethod::None: break;
    }
    return FillStart::Left;
}

// A method outside the listed ones draws the whole image.
ImageFill imageFill(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal: return ImageFill::Horizontal;
        case FillMethod::Vertical: return ImageFill::Vertical;
        case FillMethod::Radial360: return ImageFill::Radial;
        case FillMethod::None: break;
    }
    return ImageFill::Full;
}

}  // namespace

void RendererUiPainter::drawBox(const BoxCommand& box) {
    // Fill and border go out in one call, so corner radius and turn apply to both alike.
    renderer_->fillRect(rect(box.quad.rect), {.fill = Color::from(box.fill),
                                              .cornerRadius = box.cornerRadius,
                                              .borderWidth = box.borderWidth,
                                              .border = Color::from(box.border),
                                              .rotationDegrees = clockwise(box.quad.rotation)});
}

TextureRef RendererUiPainter::textureFor(const std::string& sprite, const PixelRect& r) {
    // A nonzero id means the name refers to a registered texture. If that one has been released,
    // built-in names are not tried and the sprite counts as missing.
    if (const int id = spriteTextureId(sprite)) {
        if (TextureRef t = spriteTexture(id)) return t;
    } else if (std::optional<Sprite> s = spriteFromName(sprite)) {
        return builtinSprite(*s, spriteSizeFor(r));
    }
    // insert reports whether the name is new, so a missing sprite is logged once and not on every
    // frame. The null result is returned each time.
    if (reported_.insert(sprite).second) logError("ui: no sprite '" + sprite + "'; drawing a plain rectangle");
    return nullptr;
}

void RendererUiPainter::drawImage(const ImageCommand& image) {
    const PixelRect& r = image.quad.rect;
    // Panels and buttons stretch to any shape: drawn as rounded rectangles, not as a scaled
    // picture, so corners and borders keep their size. The border is the tint, darker.
    const bool panel = image.sprite == "panel", button = image.sprite == "button";
    // A partly filled panel or button takes the picture path below, because the fill method and
    // amount are passed on there.
    if ((panel || button) && image.fillMethod == FillMethod::None) {
        // Proportions follow the shorter side. At 40 pixels a button gets radius 20, fully round
        // ends, and a panel 6; both get a border of 2.4. The border stays at 1.5 below 25 pixels
        // and at 6 above 100.
        const float shortSide = std::min(r.width, r.height);
        const Color tint = Color::from(image.tint);
        renderer_->fillRect(rect(r), {.fill = tint,
                                      .cornerRadius = shortSide * (panel ? 0.15f : 0.5f),
                                      .borderWidth = std::clamp(shortSide * 0.06f, 1.5f, 6.0f),
                                      .border = {tint.r * 0.7f, tint.g * 0.7f, tint.b * 0.7f, tint.a},
                                      .rotationDegrees = clockwise(image.quad.rotation)});
        return;
    }
    // An image without a sprite name is a normal case, so it skips textureFor and is not logged as
    // missing.
    const TextureRef texture = image.sprite.empty() ? nullptr : textureFor(image.sprite, r);
    renderer_->drawImage(rect(r), texture,
                         {.tint = Color::from(image.tint),
                          .fill = imageFill(image.fillMethod),
                          .fillAmount = image.fillAmount,
                          .fillStart = fillStart(image.fillMethod, image.fillOrigin),
                          .clockwise = image.fillClockwise,
                          .rotationDegrees = clockwise(image.quad.rotation)});
}

void RendererUiPainter::drawText(const TextCommand& text) {
    if (text.text.empty()) return;
    const PixelRect& r = text.quad.rect;
    const TextStyle style{.size = text.fontSize,
                          .color = Color::from(text.color),
                          .weight = text.bold ? FontWeight::Bold : FontWeight::Regular};
    FontLibrary& fonts = renderer_->fonts();
    // A rectangle without width gives nothing to wrap to, so the text stays in one piece.
    const std::vector<std::string> lines =
        r.width > 0.0f ? fonts.wrap(text.text, r.width, style) : std::vector<std::string>{text.text};
    const float lineHeight = fonts.lineHeight(style);
    const float total = lineHeight * static_cast<float>(lines.size());
    // The alignment's value counts through a 3 x 3 grid row by row: 5 is column 2, row 1, the
    // right side at middle height.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // top, middle, bottom
    // Places the block of lines as a whole. Two lines of 20 in a rectangle 100 high at y = 10
    // start at 40 for middle and at 70 for bottom. Text taller than the rectangle sticks out above
    // it in both cases.
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - total;
    for (const std::string& line : lines) {
        // Measured line by line, so each line is centred or set to the right by its own width.
        const float width = fonts.measure(line, style).x;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
        // Lines are laid out unturned and share the rectangle's centre as pivot. Turning each
        // about its own centre would pull the block apart.
        renderer_->drawTextRun(fonts.layout(line, {x, y}, style), style.color, clockwise(text.quad.rotation),
                               r.centre());
        y += lineHeight;
    }
}

glm::vec2 RendererUiPainter::measureText(std::string_view text, float fontSize, bool bold) const {
    // Chooses the weight as drawText does, so sizes measured for layout fit the text drawn later.
    return renderer_->measureText(text, {.size = fontSize, .weight = bold ? FontWeight::Bold : FontWeight::Regular});
}

// Each push needs its popClip, or the clip stays in force for what is drawn next. The rectangle
// carries no rotation, so a turned widget's clip stays upright.
void RendererUiPainter::pushClip(const PixelRect& r) { renderer_->pushClip(rect(r)); }
void RendererUiPainter::popClip() { renderer_->popClip(); }

}  // namespace platform
