// The audio system: the engine's part in sound. Owns the device and the clip library, keeps the
// audio sources' voices in step, and moves playback on once a frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/engine_core.h"

namespace platform {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device, std::string clipFolder = MALLDAY_ASSETS_DIR "/audio");
    // The device opened later: when sound is first asked for, or as the second frame begins,
    // whichever comes first. A sound card can take a while to answer (and a machine without
    // one longer still), and the first picture need not wait for it.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>()>;
    explicit AudioSystem(DeviceOpener openDevice, std::string clipFolder = MALLDAY_ASSETS_DIR "/audio");
    ~AudioSystem() override;

    AudioDevice& device();
    bool deviceOpen() const { return device_ != nullptr; }
    ClipLibrary& clips() { return clips_; }
    // Empty until the device is open.
    const PlayLog& playLog() const;

    // Who is holding the sound: each holds it on its own, so an advertisement closing while the
    // window is still in the background does not bring the sound back.
    enum class PauseReason { Listener, AppFocus, Advertisement };

    // Silences every sound for this reason; sound plays again, each source where it stood, once no
    // reason holds it any more.
    void setPaused(PauseReason reason, bool paused);
    bool pausedFor(PauseReason reason) const { return (pauseReasons_ & bit(reason)) != 0; }
    // The listener's own switch (the game's global pause of sound).
    void setPaused(bool paused) { setPaused(PauseReason::Listener, paused); }
    bool paused() const { return pauseReasons_ != 0; }

    // A level for every source of a channel (AudioSource::channel), multiplied into each source's
    // own volume; reaches playing sounds within the frame. Unknown channels are at 1.
    // [Limit: 0..1; others are clamped, a non-number is 1]
    void setChannelVolume(std::string_view channel, float level);
    float channelVolume(std::string_view channel) const;

    // After the picture: volume and loop changes reach the voices, and the device moves on by the
    // frame's unscaled time (sound does not slow down with the game's time scale).
    void present() override;
    void beginFrame() override;

    // The running engine's audio system, or nullptr when it has none.
    static AudioSystem* current();

private:
    friend class AudioSource;
    void add(AudioSource* source);
    void remove(AudioSource* source);

    static unsigned bit(PauseReason reason) { return 1u << static_cast<unsigned>(reason); }

    std::unique_ptr<AudioDevice> device_;
    DeviceOpener openDevice_;
    int framesBegun_ = 0;
    ClipLibrary clips_;
    unsigned pauseReasons_ = 0;
    std::map<std::string, float, std::less<>> channelVolumes_;
    std::vector<AudioSource*> sources_;  // enabled sources; each removes itself when disabled
};

}  // namespace platform
