// Replaying draw lists and the recording painter.
#include "platform/ui/painter.h"

#include <cmath>
#include <cstdio>

namespace platform {

// Hands each command of a draw list to the matching painter call, and turns commands into short
// text lines for the recording painter. paint() only reads the list, so one list can be replayed
// into several painters.
void paint(const UiDrawList& list, UiPainter& painter) {
    for (const UiDrawCommand& command : list.commands) {
        std::visit(
            [&painter](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // A type added to UiDrawCommand would fall into the last branch, so it needs a
                // case of its own here.
                if constexpr (std::is_same_v<T, BoxCommand>) painter.drawBox(c);
                else if constexpr (std::is_same_v<T, ImageCommand>) painter.drawImage(c);
                else painter.drawText(c);
            },
            command);
    }
}

glm::vec2 RecordingPainter::measureText(std::string_view text, float fontSize, bool bold) const {
    // Counts bytes, so a multi-byte UTF-8 character measures wider. "Score" at size 20 gives
    // 55x24, or 60x24 in bold.
    return {float(text.size()) * fontSize * (bold ? 0.6f : 0.55f), fontSize * 1.2f};
}

namespace {
std::string quadText(const UiQuad& q) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g,%g %gx%g", q.rect.x, q.rect.y, q.rect.width, q.rect.height);
    std::string out = buffer;
    // Unturned quads leave the rotation out, which keeps their lines short.
    if (q.rotation != 0.0f) {
        std::snprintf(buffer, sizeof buffer, " rot %g", q.rotation);
        out += buffer;
    }
    return out;
}
}  // namespace

std::string describeCommand(const UiDrawCommand& command) {
    if (auto* box = std::get_if<BoxCommand>(&command)) return "box " + quadText(box->quad);
    if (auto* image = std::get_if<ImageCommand>(&command))
        return "image " + image->sprite + " " + quadText(image->quad);
    const auto& text = std::get<TextCommand>(command);
    return "text '" + text.text + "' " + quadText(text.quad);
}

std::vector<std::string> RecordingPainter::lines() const {
    std::vector<std::string> out;
    for (const auto& c : commands) out.push_back(describeCommand(c));
    return out;
}

}  // namespace platform
