// Decodes Ogg Vorbis sounds with stb_vorbis (Debian's libstb natively; compiled into the browser
// build), checking the stream's shape before trusting it.
#include "platform/audio/ogg_vorbis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/sound_file.h"
#include "platform/base/log.h"

namespace platform {
namespace {

// As for WAV: a few minutes of stereo at most, whatever the stream claims.
constexpr std::int64_t kMaxOggSamples = std::int64_t(32) << 20;
constexpr int kOggChunkFrames = 4096;

Clip oggFailed(std::string name, const std::string& why) {
    logError("audio: cannot read the sound '" + name + "': " + why + "; it stays silent");
    Clip clip;
    clip.name = std::move(name);
    return clip;
}

// The first two packets of the stream (identification and comments), put together from the Ogg
// pages at the start of the file; false when the file ends before both are complete.
bool firstTwoPackets(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t> packets[2]) {
    constexpr std::size_t kPageHeader = 27;
    std::size_t at = 0;
    int packet = 0;
    while (packet < 2) {
        if (bytes.size() - at < kPageHeader || std::memcmp(bytes.data() + at, "OggS", 4) != 0) return false;
        const std::size_t segments = bytes[at + 26];
        if (bytes.size() - at - kPageHeader < segments) return false;
        std::size_t data = at + kPageHeader + segments;
        for (std::size_t i = 0; i < segments && packet < 2; ++i) {
            const std::size_t lacing = bytes[at + kPageHeader + i];
            if (bytes.size() - data < lacing) return false;
            packets[packet].insert(packets[packet].end(), bytes.begin() + std::ptrdiff_t(data),
                                   bytes.begin() + std::ptrdiff_t(data + lacing));
            data += lacing;
            if (lacing < 255) ++packet;  // a lacing value below 255 ends its packet
        }
        at = data;  // the next page, when the packets go on past this one
    }
    return true;
}

std::uint32_t littleEndian32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
           std::uint32_t(p[at + 3]) << 24;
}

// stb_vorbis sizes its allocations by the comment header's lengths as they stand (a negative one
// asks for an impossible block), so they are held against the packet that carries them first.
// Empty when the headers are sound, else why not.
std::string vorbisHeadersProblem(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> packets[2];
    if (!firstTwoPackets(bytes, packets)) return "not an Ogg Vorbis file (its headers end early)";
    const std::vector<std::uint8_t>& ident = packets[0];
    const std::vector<std::uint8_t>& comments = packets[1];
    if (ident.size() < 30 || std::memcmp(ident.data(), "\x01vorbis", 7) != 0)
        return "not an Ogg Vorbis file (no identification header)";
    if (comments.size() < 7 + 8 || std::memcmp(comments.data(), "\x03vorbis", 7) != 0)
        return "not an Ogg Vorbis file (no comment header)";
    std::size_t at = 7;
    const auto fits = [&](std::uint64_t length) { return length <= comments.size() - at; };
    const std::uint32_t vendor = littleEndian32(comments, at);
    at += 4;
    if (!fits(vendor) || !fits(std::uint64_t(vendor) + 4)) return "a damaged comment header";
    at += vendor;
    const std::uint32_t count = littleEndian32(comments, at);
    at += 4;
    if (!fits(std::uint64_t(count) * 4)) return "a damaged comment header";
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = littleEndian32(comments, at);
        at += 4;
        if (!fits(length) || (i + 1 < count && !fits(std::uint64_t(length) + 4))) return "a damaged comment header";
        at += length;
    }
    return {};
}

struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

Clip decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > kMaxSoundFileBytes) return oggFailed(std::move(name), "the file is larger than 64 MiB");
    if (bytes.size() < 4 || bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return oggFailed(std::move(name), "not an Ogg Vorbis file");
    if (std::string problem = vorbisHeadersProblem(bytes); !problem.empty())
        return oggFailed(std::move(name), problem);
    int error = 0;
    std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
        stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr));
    if (!vorbis) return oggFailed(std::move(name), "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2)
        return oggFailed(std::move(name), std::to_string(info.channels) + " channels (1 or 2 are played)");
    if (info.sample_rate < 1 || info.sample_rate > 384000)
        return oggFailed(std::move(name), "a sample rate of " + std::to_string(info.sample_rate));

    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = int(info.sample_rate);
    clip.channels = info.channels;
    // The length the last page claims only sizes the first allocation; decoding decides.
    const std::int64_t claimed = std::int64_t(stb_vorbis_stream_length_in_samples(vorbis.get())) * info.channels;
    if (claimed > 0) clip.samples.reserve(std::size_t(std::min(claimed, kMaxOggSamples)));
    std::vector<float> chunk(std::size_t(kOggChunkFrames) * std::size_t(info.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk.data(),
                                                                    int(chunk.size()));
        if (frames <= 0) break;
        if (std::int64_t(clip.samples.size()) + std::int64_t(frames) * info.channels > kMaxOggSamples)
            return oggFailed(std::move(clip.name), "longer than a few minutes");
        for (int i = 0; i < frames * info.channels; ++i) {
            const float v = chunk[std::size_t(i)];
            clip.samples.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
        }
    }
    if (clip.samples.empty()) return oggFailed(std::move(clip.name), "no samples");
    return clip;
}

Clip loadOggVorbis(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string name;
    if (std::string error = readSoundFile(path, bytes, name); !error.empty()) return oggFailed(name, error);
    return decodeOggVorbis(bytes, name);
}

}  // namespace platform
