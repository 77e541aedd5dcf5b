// The mixer: a fixed set of voices, each a clip with a position, loop flag and volume, summed into
// interleaved stereo output at the device's rate with a soft limiter against clipping.
//
// Threads: the mixer itself takes no lock. A device calls mix()/advance() from its audio thread
// and every other member from the game thread, all under the device's one lock. mix() and
// advance() never allocate and never free a clip: a voice that ends by itself keeps its clip
// until the game thread collects it with collectEnded().
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"

namespace platform {

// Names one voice. A stale handle (its voice ended and the slot was reused) is ignored by every
// call, thanks to the generation.
struct VoiceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    bool valid() const { return generation != 0; }
    friend bool operator==(const VoiceHandle&, const VoiceHandle&) = default;
};

struct VoiceStatus {
    bool exists = false;            // the handle names a voice that has not been stopped or collected
    bool ended = false;             // a one-shot reached the end of its clip
    double clipSeconds = 0;         // position within the clip
    std::int64_t playedFrames = 0;  // output frames it has sounded for (global pause excluded)
    std::int64_t endFrame = 0;      // mixer clock at which it ended (when `ended`)
    float volume = 0;               // the level it is at or heading for [0, 1]
};

class Mixer {
public:
    static constexpr int kDefaultVoices = 32;

    // [Limit: outputRate 1000..384000, maxVoices >= 1]
    explicit Mixer(int outputRate, int maxVoices = kDefaultVoices);

    int outputRate() const { return outputRate_; }

    // Starts `clip` from its beginning. An empty clip gives an invalid handle; so does a full voice
    // set (logged). Volume is clamped to [0, 1]. A clip at another rate is resampled.
    VoiceHandle play(ClipPtr clip, bool loop, float volume);
    // Silences the voice at once and frees it (also when it had already ended).
    void stop(VoiceHandle voice);
    void stopAll();
    // True from play until the clip ends or stop; a global pause does not change it.
    bool playing(VoiceHandle voice) const;
    VoiceStatus status(VoiceHandle voice) const;
    void setVolume(VoiceHandle voice, float volume);  // reached over a few milliseconds, without a click
    void setLoop(VoiceHandle voice, bool loop);
    // Playback speed, which raises or lowers the pitch with it (an engine revving); 1 is as recorded.
    // [Limit: 0.1..4]; reached at once, at the next mixed frame.
    void setPitch(VoiceHandle voice, float pitch);

    // Global pause: output is silent and no voice moves; resuming carries on where each stood.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void setMasterVolume(float volume);  // [0, 1]
    float masterVolume() const { return masterVolume_; }

    // Audio side: writes `frames` interleaved stereo frames (left, right) and moves voices on.
    void mix(float* out, int frames);
    void mix(std::int16_t* out, int frames);
    // Moves every voice on exactly as mix() would, without making samples (the null device).
    void advance(std::int64_t frames);

    // Output frames produced since creation: the audio clock.
    std::int64_t clock() const { return clock_; }
    int activeVoices() const;
    int maxVoices() const { return int(voices_.size()); }

    // Game-thread side: voices that ended by themselves since the last call are appended to `out`
    // (with their status) and freed, dropping their clips here rather than on the audio thread.
    struct Ended {
        VoiceHandle voice;
        VoiceStatus status;
    };
    void collectEnded(std::vector<Ended>& out);

private:
    enum class State : std::uint8_t { Free, Playing, Ended };
    struct Voice {
        ClipPtr clip;
        State state = State::Free;
        std::uint32_t generation = 0;
        bool loop = false;
        std::uint64_t position = 0;  // in clip frames, 32.32 fixed point
        std::uint64_t step = 0;      // clip frames per output frame, 32.32
        std::uint64_t baseStep = 0;  // the step at pitch 1
        float gain = 1;              // where the volume is now
        float targetGain = 1;        // where it is heading
        float gainStep = 0;          // per output frame while ramping
        std::int64_t playedFrames = 0;
        std::int64_t endFrame = 0;
    };

    Voice* find(VoiceHandle voice);
    const Voice* find(VoiceHandle voice) const;
    VoiceStatus statusOf(const Voice& v) const;
    void mixVoice(Voice& v, float* out, int frames);
    void advanceVoice(Voice& v, std::int64_t frames);
    void finish(Voice& v, std::int64_t framesIn);

    int outputRate_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;  // float mix for the int16 path, sized once
    bool paused_ = false;
    float masterVolume_ = 1;
    std::int64_t clock_ = 0;
};

// The limiter: leaves samples below 0.8 alone and bends louder ones smoothly towards (never past)
// full scale, so many loud voices at once saturate gently instead of wrapping or clicking.
float softLimit(float sample);

}  // namespace platform
