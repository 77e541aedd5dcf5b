// The headless device: game time drives the mixer; output is only made when a test asks for it.
#include "platform/audio/null_audio_device.h"

#include <cmath>

namespace platform {

NullAudioDevice::NullAudioDevice(int sampleRate, int maxVoices) : AudioDevice(sampleRate, maxVoices) {}

void NullAudioDevice::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    pendingFrames_ += seconds * sampleRate();
    // A hair of slack so 1/60 s at 48 kHz is 800 frames, not 799 and a carried 0.99999.
    const double whole = std::floor(pendingFrames_ + 1e-6);
    pendingFrames_ -= whole;
    const auto frames = std::int64_t(whole);
    if (frames == 0) return;
    withMixer([&](Mixer& mixer) {
        if (!capture_) {
            mixer.advance(frames);
            return;
        }
        const std::size_t at = captured_.size();
        captured_.resize(at + 2 * std::size_t(frames));
        mixer.mix(captured_.data() + at, int(frames));
    });
}

}  // namespace platform
