// Ogg Vorbis files: the game's shipped sounds, decoded whole into clips with stb_vorbis.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/clip.h"

namespace platform {

// Decodes an Ogg Vorbis file held in memory (mono or stereo, any rate). Anything malformed (not
// Ogg Vorbis, more channels, no samples, a stream longer than a few minutes) logs one error line
// naming `name` and gives an empty clip; it never throws or crashes.
Clip decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes a file; the clip is named after the file's stem ("menu_music").
Clip loadOggVorbis(const std::string& path);

}  // namespace platform
