// Reads WAV files into clips, checking every size against the bytes actually there.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/sound_file.h"
#include "platform/audio/wav.h"
#include "platform/base/log.h"

namespace platform {
namespace {

// A clip of a few minutes of stereo at most; keeps a hostile header from asking for gigabytes.
constexpr std::int64_t kMaxSamples = std::int64_t(32) << 20;

// The extensible value only says that the real encoding sits further into the chunk; decodeWav
// replaces it before its checks, so decodeSample meets only the first two.
constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

// Puts the value together low byte first, so neither alignment nor the host's byte order matters:
// 0x44 0xAC gives 0xAC44, or 44100. The caller must already know that the bytes are there.
std::uint16_t read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t read32(const std::uint8_t* p) { return std::uint32_t(read16(p)) | std::uint32_t(read16(p + 2)) << 16; }
bool isTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Every refusal in this file ends here. The log line is built before the name is moved into the
// clip, so the empty clip still carries it.
Clip failed(std::string name, const std::string& why) {
    logError("audio: cannot read the sound '" + name + "': " + why + "; it stays silent");
    Clip clip;
    clip.name = std::move(name);
    return clip;
}

// The fields of the format chunk as read, not yet checked; decodeWav tests them after its chunk
// walk, before any sample is decoded.
struct Format {
    std::uint16_t encoding = 0;  // PCM or float, after looking inside an extensible header
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Needs bits / 8 readable bytes at p and a format that decodeWav has accepted. Integers are
// divided by half their range, so 16-bit -32768 gives -1 and 32767 gives just under 1.
float decodeSample(const std::uint8_t* p, const Format& f) {
    if (f.encoding == kFormatFloat) {
        float v;
        // Copied rather than cast, since the data may start at an address not aligned for a float.
        std::memcpy(&v, p, 4);
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    switch (f.bits) {
        case 8: return (float(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16: return float(std::int16_t(read16(p))) / 32768.0f;
        case 24:
            // The three bytes go into the top of the word so that the shift back down carries the
            // sign: FF FF FF becomes 0xFFFFFF00, then -1.
            return float(
                       std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24) >>
                       8) /
                   8388608.0f;
        // Only 32 bits gets here, as decodeWav lets no other width through.
        default: return float(double(std::int32_t(read32(p))) / 2147483648.0);
    }
}

}  // namespace

Clip decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > kMaxWavBytes) return failed(std::move(name), "the file is larger than 64 MiB");
    if (bytes.size() < 12 || !isTag(bytes.data(), "RIFF") || !isTag(bytes.data() + 8, "WAVE"))
        return failed(std::move(name), "not a RIFF/WAVE file");

    // Walk the chunks by the file's real length: the RIFF size field is often wrong in the wild.
    bool haveFormat = false, haveData = false;
    Format format;
    std::span<const std::uint8_t> data;
    std::size_t at = 12;
    // Fewer than eight bytes left cannot hold a chunk header and are ignored. The padding step may
    // leave the position one past the end, which also ends the loop.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + at;
        const std::size_t size = read32(header + 4), body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whatever
        // size the header claims.
        if (size > bytes.size() - body)
            return failed(std::move(name), "chunk '" + std::string(reinterpret_cast<const char*>(header), 4) +
                                               "' runs past the end of the file");
        const std::uint8_t* p = bytes.data() + body;
        // The first chunk of each kind counts; repeats and unknown chunks are stepped over.
        // Decoding waits until the walk is done, so the data may come before the format.
        if (isTag(header, "fmt ") && !haveFormat) {
            if (size < 16) return failed(std::move(name), "the format chunk is too short");
            format.encoding = read16(p);
            format.channels = read16(p + 2);
            format.sampleRate = read32(p + 4);
            format.blockAlign = read16(p + 12);
            format.bits = read16(p + 14);
            if (format.encoding == kFormatExtensible) {
                // The real encoding is the first two bytes of the sub-format GUID.
                if (size < 40) return failed(std::move(name), "the extensible format chunk is too short");
                format.encoding = read16(p + 24);
            }
            haveFormat = true;
        } else if (isTag(header, "data") && !haveData) {
            // A view into the caller's bytes, not a copy.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }

    if (!haveFormat) return failed(std::move(name), "there is no format chunk");
    if (!haveData) return failed(std::move(name), "there is no data chunk");
    const bool pcm = format.encoding == kFormatPcm &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.encoding == kFormatFloat && format.bits == 32;
    if (!pcm && !floating)
        return failed(std::move(name), "unsupported encoding " + std::to_string(format.encoding) + " with " +
                                           std::to_string(format.bits) + " bits (PCM 8/16/24/32 or float 32 are read)");
    if (format.channels < 1 || format.channels > 2)
        return failed(std::move(name), std::to_string(format.channels) + " channels (mono or stereo are read)");
    if (format.sampleRate < 1000 || format.sampleRate > 384000)
        return failed(std::move(name), "implausible sample rate " + std::to_string(format.sampleRate));
    // Stereo 16-bit must say 4, for example. A match also means blockAlign is at least 1, so the
    // division below is sound, and that samples sit with no gaps between them.
    if (format.blockAlign != format.channels * format.bits / 8)
        return failed(std::move(name), "the block size does not match the channels and bits");

    const std::int64_t frames = std::int64_t(data.size() / format.blockAlign);  // a torn last frame is dropped
    if (frames == 0) return failed(std::move(name), "there are no samples");
    // With the file size already capped, only 8-bit sound can reach this limit: wider samples take
    // at least two bytes each.
    if (frames * format.channels > kMaxSamples) return failed(std::move(name), "the sound is too long");

    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = int(format.sampleRate);
    clip.channels = format.channels;
    clip.samples.resize(std::size_t(frames * format.channels));
    const std::size_t step = format.bits / 8;
    // Samples stay interleaved as in the file, so one running index covers both channels.
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = decodeSample(data.data() + i * step, format);
    return clip;
}

Clip loadWav(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string name;
    // The name is filled in even when reading fails, so the log line can use it.
    if (std::string error = readSoundFile(path, bytes, name); !error.empty()) return failed(name, error);
    return decodeWav(bytes, name);
}

}  // namespace platform
