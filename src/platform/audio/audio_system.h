// The audio system: the engine's part in sound. Owns the device and the clip library, keeps the
// audio sources' voices in step, and moves playback on once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/engine_core.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"

namespace platform {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device, std::string clipFolder = MALLDAY_ASSETS_DIR "/audio");
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }
    ClipLibrary& clips() { return clips_; }
    const PlayLog& playLog() const { return device_->playLog(); }

    // Silences every sound (an advertisement is showing); resuming carries each on where it stood.
    void setPaused(bool paused) { device_->setPaused(paused); }
    bool paused() const { return device_->paused(); }

    // After the picture: volume and loop changes reach the voices, and the device moves on by the
    // frame's unscaled time (sound does not slow down with the game's time scale).
    void present() override;

    // The running engine's audio system, or nullptr when it has none.
    static AudioSystem* current();

private:
    friend class AudioSource;
    void add(AudioSource* source);
    void remove(AudioSource* source);

    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    std::vector<AudioSource*> sources_;  // enabled sources; each removes itself when disabled
};

}  // namespace platform
