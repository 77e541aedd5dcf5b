// Writes clips as 16-bit PCM WAV files (tests, tools and captured output).
#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/wav.h"
#include "platform/base/log.h"

namespace platform {
namespace {

// Builds a whole file in memory, a 44-byte header followed by the samples, and then writes it in
// one go. The put helpers append low byte first, as the format wants. An empty result from
// encodeWav means there is nothing to write, and saveWav then leaves the path untouched.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> encodeWav(const Clip& clip) {
    if (clip.empty() || clip.channels < 1 || clip.channels > 2) return {};
    const std::uint32_t channels = std::uint32_t(clip.channels), rate = std::uint32_t(clip.sampleRate);
    const std::uint32_t dataBytes = std::uint32_t(clip.frames() * clip.channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the 8 of the tag and the size
    // itself.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second: 48000 Hz stereo gives 192000.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : clip.samples) {
        // The same scale the reader divides by, so a round trip only rounds.
        const long v = std::clamp(std::lround((std::isfinite(s) ? s : 0.0f) * 32768.0f), -32768L, 32767L);
        // Going through the 16-bit types keeps the two's complement pattern, so -1 is stored as FF
        // FF.
        put16(out, std::uint32_t(std::uint16_t(std::int16_t(v))));
    }
    return out;
}

bool saveWav(const std::string& path, const Clip& clip) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    if (bytes.empty()) {
        logError("audio: the sound '" + clip.name + "' is empty; nothing written to " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A failed open makes the write fail too, so one test covers both; flushing brings out errors
    // still held in the buffer before success is reported.
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())) || !file.flush()) {
        logError("audio: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace platform
