// The drawing interface the widgets speak: a few commands in window pixels that a renderer paints.
//
// The widget code never draws itself. Each frame the UI system turns the canvases into a draw list
// and the immediate-mode pass adds its own; the renderer implements UiPainter and replays both
// lists with paint(). Sprites travel by name (platform/ui/sprites.h): the painter draws them.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

// How much of an image is shown, for progress bars and radial timers.
enum class FillMethod {
    None,        // the whole image; the fill amount is ignored
    Horizontal,  // origin 0 = grows from the left, 1 = from the right
    Vertical,    // origin 0 = grows from the bottom, 1 = from the top
    Radial360,   // a pie around the centre; origin 0 bottom, 1 right, 2 top, 3 left
};

enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// A filled rectangle with optionally rounded corners and a border (plain widgets, gui boxes).
struct BoxCommand {
    UiQuad quad;
    UiColor fill{1.0f};
    float cornerRadius = 0.0f;  // pixels
    UiColor border{0.0f};
    float borderWidth = 0.0f;  // pixels; 0 = no border
};

// A sprite or a texture ("texture:<id>", see sprites.h) stretched over the quad and tinted; an
// empty sprite is a plain rectangle (partly filled ones come this way).
struct ImageCommand {
    UiQuad quad;
    std::string sprite;
    UiColor tint{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // [Limit: 0..1]
    int fillOrigin = 0;
    bool fillClockwise = true;
};

// Text laid out inside the quad by the painter: wrapped at the quad's width, aligned in it.
struct TextCommand {
    UiQuad quad;
    std::string text;
    float fontSize = 14.0f;  // pixels
    UiColor color{1.0f};
    TextAlignment alignment = TextAlignment::TopLeft;
    bool bold = false;
};

using UiDrawCommand = std::variant<BoxCommand, ImageCommand, TextCommand>;

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void clear() { commands.clear(); }
    std::size_t size() const { return commands.size(); }
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void drawBox(const BoxCommand& box) = 0;
    virtual void drawImage(const ImageCommand& image) = 0;
    virtual void drawText(const TextCommand& text) = 0;
    // Width and height in pixels of one line of `text` (layout helpers, gui code).
    virtual glm::vec2 measureText(std::string_view text, float fontSize, bool bold) const = 0;
    // Limits drawing to a rectangle until the matching popClip; painters may ignore it.
    virtual void pushClip(const PixelRect& rect) {}
    virtual void popClip() {}
};

// Replays the list in order: later commands land on top.
void paint(const UiDrawList& list, UiPainter& painter);

// A painter that keeps what it was asked to draw: headless runs and tests.
class RecordingPainter final : public UiPainter {
public:
    void drawBox(const BoxCommand& box) override { commands.emplace_back(box); }
    void drawImage(const ImageCommand& image) override { commands.emplace_back(image); }
    void drawText(const TextCommand& text) override { commands.emplace_back(text); }
    // A monospaced estimate: 0.55 em per character, 1.2 em per line.
    glm::vec2 measureText(std::string_view text, float fontSize, bool bold) const override;
    void pushClip(const PixelRect& rect) override { ++clipDepth; }
    void popClip() override { --clipDepth; }

    // The recorded commands as short lines ("image star 10,20 30x30"), handy in test failures.
    std::vector<std::string> lines() const;
    void clear() { commands.clear(); }

    std::vector<UiDrawCommand> commands;
    int clipDepth = 0;
};

std::string describeCommand(const UiDrawCommand& command);

}  // namespace platform
