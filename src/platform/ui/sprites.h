// Sprite names: the procedural shapes every painter can draw, and runtime textures shown as sprites.
//
// Widgets carry only a sprite's name and a tint; the painter draws the shape. An empty name means
// a plain filled rectangle. Downloaded images (store icons) become sprites named "texture:<id>",
// with the id the renderer gave the texture.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// The shapes a painter draws, all white so that a tint colours them:
//   panel, button        rounded rectangles with a border (dialogs, buttons)
//   circle, ring, knob   a disc, a circle outline, a shaded disc (stick knob)
//   star, star_hollow    a five-pointed star, filled or outlined
//   lock, check, close   padlock, tick, cross
//   speaker, speaker_off, music, music_off   sound and music switches
//   pause, play, home, retry, next, back     dialog and HUD buttons
//   arrow, cart, timer   a right-pointing arrow, a shopping cart, a stopwatch
std::span<const std::string_view> knownSprites();
bool isKnownSprite(std::string_view name);

std::string textureSpriteName(int textureId);
// The texture id of a "texture:<id>" name; 0 for any other name.
int spriteTextureId(std::string_view name);

}  // namespace platform
