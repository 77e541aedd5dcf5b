// The procedural sprite catalogue and texture sprite names.
#include "platform/ui/sprites.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace platform {
namespace {
// Decides which sprite names count as known: one listed in this table, or one that parses as a
// texture name. textureSpriteName and spriteTextureId undo each other for positive ids, so a known
// texture name says only that its form is right, not that a texture with that id exists.
constexpr std::array<std::string_view, 23> kSprites = {
    "panel", "button", "circle",  "ring",        "knob",  "star",      "star_hollow", "lock",
    "check", "close",  "speaker", "speaker_off", "music", "music_off", "pause",       "play",
    "home",  "retry",  "next",    "back",        "arrow", "cart",      "timer"};
constexpr std::string_view kTexturePrefix = "texture:";
}  // namespace

std::span<const std::string_view> knownSprites() { return kSprites; }

bool isKnownSprite(std::string_view name) {
    return std::find(kSprites.begin(), kSprites.end(), name) != kSprites.end() || spriteTextureId(name) != 0;
}

std::string textureSpriteName(int textureId) { return std::string(kTexturePrefix) + std::to_string(textureId); }

int spriteTextureId(std::string_view name) {
    if (!name.starts_with(kTexturePrefix)) return 0;
    name.remove_prefix(kTexturePrefix.size());
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The number must fill the whole rest of the name: "texture:12" gives 12, while "texture:",
    // "texture:12a" and "texture:-3" give 0.
    if (error != std::errc() || end != name.data() + name.size() || id <= 0) return 0;
    return id;
}

}  // namespace platform
