// Reading a sound file's bytes for the decoders, with one size limit for every format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Files larger than this are refused before they are read.
constexpr std::size_t kMaxSoundFileBytes = 64u << 20;

// Reads `path` into `bytes` and sets `name` to the file's stem ("menu_music"); gives what went
// wrong (missing, unreadable, too large), or an empty string.
std::string readSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& name);

}  // namespace platform
