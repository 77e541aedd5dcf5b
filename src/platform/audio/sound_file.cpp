// Reads a sound file whole, refusing one too large before reading it.
#include "platform/audio/sound_file.h"

#include <filesystem>
#include <fstream>

namespace platform {

// Sets the name before anything can fail, so callers can report the sound by it even when the file
// is missing. An empty file is no error here; the decoders refuse it as too short.
std::string readSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& name) {
    name = std::filesystem::path(path).stem().string();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "cannot open " + path + " (" + error.message() + ")";
    if (size > kMaxSoundFileBytes) return "the file is larger than 64 MiB";
    std::ifstream file(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken fails here.
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return "cannot read " + path;
    return {};
}

}  // namespace platform
