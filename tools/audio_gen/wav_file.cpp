// Writes the generator's clips as mono 16-bit PCM WAV files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "clips.h"

namespace audiogen {
namespace {

// Low byte first, as WAV requires whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
// `tag` must have at least four characters; its terminator is not copied.
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeMonoWav(const std::string& path, const std::vector<double>& samples, int rate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 11025 samples make 22050 data bytes and a
    // value of 22086.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, uint32_t(rate));
    put32(bytes, uint32_t(rate) * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (double s : samples) {
        // Clamping first makes loud samples flatten at full scale instead of wrapping to the
        // opposite sign.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(bytes, uint32_t(int16_t(v)) & 0xffff);
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "audio_gen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so the file is closed even after a short write, and an error
    // while flushing also returns false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace audiogen
