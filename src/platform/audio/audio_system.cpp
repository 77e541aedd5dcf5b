// Drives the audio device from the engine's frame and keeps the sources' list.
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"

namespace platform {

// Links the engine's frame to an audio device that may be opened late. Sources register through
// add(). On each present() the system pushes their changed fields to their voices and then updates
// the device. Pause reasons and channel levels are held here, so they can be set before a device
// exists.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, std::string clipFolder)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()), clips_(std::move(clipFolder)) {}

AudioSystem::AudioSystem(DeviceOpener openDevice, std::string clipFolder)
    : openDevice_(std::move(openDevice)), clips_(std::move(clipFolder)) {}

AudioDevice& AudioSystem::device() {
    if (!device_) {
        if (openDevice_) device_ = openDevice_();
        if (!device_) device_ = std::make_unique<NullAudioDevice>();
        // Dropping the opener means it runs at most once; if it gave no device, the null device
        // stays for good.
        openDevice_ = nullptr;
        device_->setPaused(pauseReasons_ != 0);  // a pause asked for before it opened
    }
    return *device_;
}

const PlayLog& AudioSystem::playLog() const {
    static const PlayLog nothingPlayed;
    return device_ ? device_->playLog() : nothingPlayed;
}

void AudioSystem::beginFrame() {
    if (!device_ && ++framesBegun_ >= 2) device();
}

AudioSystem::~AudioSystem() {
    // Sources that outlive the system forget it rather than call into a dead one.
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
        source->voice_ = {};
    }
}

void AudioSystem::setPaused(PauseReason reason, bool paused) {
    // One bit per reason: with AppFocus (2) and Advertisement (4) both held the mask is 6, and
    // releasing 4 leaves 2, so the device stays paused.
    if (paused) pauseReasons_ |= bit(reason);
    else pauseReasons_ &= ~bit(reason);
    if (device_) device_->setPaused(pauseReasons_ != 0);
}

void AudioSystem::setChannelVolume(std::string_view channel, float level) {
    channelVolumes_.insert_or_assign(std::string(channel), std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 1.0f);
}

float AudioSystem::channelVolume(std::string_view channel) const {
    auto it = channelVolumes_.find(channel);
    return it == channelVolumes_.end() ? 1.0f : it->second;
}

void AudioSystem::present() {
    // Sources sync before the device updates, so a null device moves on with this frame's volume,
    // pitch and loop.
    for (AudioSource* source : sources_) source->sync();
    if (device_) device_->update(Clock::current().unscaledDeltaTime());
}

AudioSystem* AudioSystem::current() {
    EngineCore* engine = EngineCore::current();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

void AudioSystem::add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) { std::erase(sources_, source); }

}  // namespace platform
