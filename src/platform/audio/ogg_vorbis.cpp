// Decodes Ogg Vorbis sounds with stb_vorbis (Debian's libstb natively; compiled into the browser
// build), checking the stream's shape before trusting it.
#include "platform/audio/ogg_vorbis.h"

#include <algorithm>
#include <cmath>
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

struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

Clip decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > kMaxSoundFileBytes) return oggFailed(std::move(name), "the file is larger than 64 MiB");
    if (bytes.size() < 4 || bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return oggFailed(std::move(name), "not an Ogg Vorbis file");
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
