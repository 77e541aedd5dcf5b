// A sound clip in memory: float samples at their own rate, shared by every voice that plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Clip {
    std::string name;
    int sampleRate = 0;          // frames per second
    int channels = 0;            // 1 (mono) or 2 (stereo, interleaved left, right)
    std::vector<float> samples;  // in [-1, 1]

    std::int64_t frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
    double duration() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
    // An empty clip is what a failed load gives; playing one does nothing.
    bool empty() const { return frames() == 0 || sampleRate <= 0; }
};

// Voices hold clips by shared pointer, so dropping a clip from a library never cuts a sound off.
using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace platform
