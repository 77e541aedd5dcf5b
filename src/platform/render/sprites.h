// The game's built-in icons and panels, drawn by our own code as white shapes on transparent
// pixels (tint them with an image colour): no art files needed.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace platform {

enum class Sprite {
    RoundedPanel, Circle, Ring, Star, Speaker, SpeakerMuted, MusicNote, MusicMuted,
    Pause, Play, Lock, Check, Cross, ArrowLeft, ArrowRight, Home, Retry,
};
inline constexpr int kSpriteCount = static_cast<int>(Sprite::Retry) + 1;

// Names as scene files write them: "RoundedPanel", "Star", ...
std::string_view spriteName(Sprite sprite);
std::optional<Sprite> spriteFromName(std::string_view name);

// A size x size image of the sprite, edges anti-aliased. [Limit: 4..1024]
ImageData makeSpriteImage(Sprite sprite, int size = 128);

// One shared texture per sprite and size, made on first use.
TextureRef builtinSprite(Sprite sprite, int size = 128);

}  // namespace platform
