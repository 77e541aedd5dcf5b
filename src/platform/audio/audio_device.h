// The audio output: a mixer behind a lock, driven by a sound card (SDL2) or, headless, by game
// time (the null device). Both keep the play log of what each source played.
//
// Everything here is called from the game thread; the SDL back-end mixes on its own audio thread
// under the same lock. Times in the play log are on the audio clock: seconds of output since the
// device opened, which for the null device is the sum of the frame times given to update().
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/play_log.h"

namespace platform {

struct AudioDeviceOptions {
    bool headless = false;  // true: the null device; no sound card is touched
    int sampleRate = 48000;
    int maxVoices = Mixer::kDefaultVoices;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual std::string_view backendName() const = 0;  // "sdl" or "null"
    int sampleRate() const { return sampleRate_; }

    // Starts a clip from its beginning; `source` says who asked, for the play log. An empty or
    // missing clip plays nothing and gives an invalid handle.
    VoiceHandle play(ClipPtr clip, bool loop, float volume, std::string_view source);
    void stop(VoiceHandle voice);
    void stopAll();
    bool playing(VoiceHandle voice) const;
    double position(VoiceHandle voice) const;  // seconds into its clip; 0 when not playing
    void setVolume(VoiceHandle voice, float volume);
    float volume(VoiceHandle voice) const;  // the level it is at or heading for; 0 when not playing
    void setLoop(VoiceHandle voice, bool loop);
    void setPitch(VoiceHandle voice, float pitch);

    // Silences all output; resuming carries every voice on from where it stood.
    void setPaused(bool paused);
    bool paused() const;
    void setMasterVolume(float volume);
    float masterVolume() const;

    // Once a frame, with the unscaled frame time (audio does not slow with the game's time scale):
    // the null device moves playback on by it; both bring the play log up to date.
    void update(double frameSeconds);

    double clock() const;
    const PlayLog& playLog() const { return log_; }
    void clearPlayLog() { log_.clear(); }

protected:
    AudioDevice(int sampleRate, int maxVoices);
    // The null device moves playback on here; a sound card keeps its own time.
    virtual void advance(double seconds) {}
    // For back-ends: the mixer, taken under the lock.
    template <class F>
    void withMixer(F&& f) {
        std::lock_guard<std::mutex> guard(mutex_);
        f(mixer_);
    }

private:
    struct Active {
        VoiceHandle voice;
        std::uint64_t record;
    };
    void closeRecord(std::uint64_t record, const VoiceStatus& status, std::int64_t clockNow);

    const int sampleRate_;
    mutable std::mutex mutex_;
    Mixer mixer_;
    PlayLog log_;
    std::vector<Active> active_;
    std::vector<Mixer::Ended> ended_;  // reused each frame
};

// The sound card unless headless; if SDL cannot open one, a log line and the null device, so the
// game always has somewhere to play.
std::unique_ptr<AudioDevice> openAudioDevice(const AudioDeviceOptions& options);

}  // namespace platform
