// WAV files: reading RIFF/WAVE PCM (8/16/24/32-bit integer, 32-bit float, mono or stereo) and
// writing 16-bit PCM.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/sound_file.h"

namespace platform {

// Files larger than this are refused before they are read.
constexpr std::size_t kMaxWavBytes = kMaxSoundFileBytes;

// Decodes a WAV file held in memory. Anything malformed (wrong magic, chunks running past the
// end, a missing or unsupported format, no samples) logs one error line naming `name` and gives
// an empty clip; it never throws or crashes.
Clip decodeWav(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes a file; the clip is named after the file's stem ("menu_music").
Clip loadWav(const std::string& path);

// 16-bit PCM with the clip's rate and channel count; samples beyond [-1, 1] are clamped.
std::vector<std::uint8_t> encodeWav(const Clip& clip);
bool saveWav(const std::string& path, const Clip& clip);  // false (and a log line) on failure

}  // namespace platform
