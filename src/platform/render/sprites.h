// The game's built-in icons and panels, drawn by our own code as white shapes on transparent
// pixels (tint them with an image colour): no art files needed. Borders and shading are grey, so
// a tint gives them a darker shade of its colour.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace platform {

// The catalogue the widget UI names (platform/ui/sprites.h), one shape each.
enum class Sprite {
    Panel,
    Button,
    Circle,
    Ring,
    Knob,
    Star,
    StarHollow,
    Lock,
    Check,
    Close,
    Speaker,
    SpeakerOff,
    Music,
    MusicOff,
    Pause,
    Play,
    Home,
    Retry,
    Next,
    Back,
    Arrow,
    Cart,
    Timer,
};
inline constexpr int kSpriteCount = static_cast<int>(Sprite::Timer) + 1;

// Names as widgets and scene files write them: "panel", "star_hollow", ...
std::string_view spriteName(Sprite sprite);
std::optional<Sprite> spriteFromName(std::string_view name);

// A size x size image of the sprite, edges anti-aliased. [Limit: 4..1024]
ImageData makeSpriteImage(Sprite sprite, int size = 128);

// One shared texture per sprite and size, made on first use.
TextureRef builtinSprite(Sprite sprite, int size = 128);

// Textures that widgets show by number, as sprites named "texture:<id>" (downloaded store icons).
// Ids start at 1 and are never reused; a released id finds nothing.
int registerSpriteTexture(TextureRef texture);
TextureRef spriteTexture(int id);
void releaseSpriteTexture(int id);

}  // namespace platform
