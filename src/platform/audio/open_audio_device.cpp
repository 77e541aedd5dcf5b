// Picks the audio device: the sound card when there is one and we are not headless.
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/base/log.h"

namespace platform {

std::unique_ptr<AudioDevice> openAudioDevice(const AudioDeviceOptions& options) {
    if (!options.headless) {
        if (auto device = SdlAudioDevice::open(options.sampleRate, options.maxVoices)) return device;
        logInfo("audio: no sound card; sounds are tracked but not heard");
    }
    return std::make_unique<NullAudioDevice>(options.sampleRate, options.maxVoices);
}

}  // namespace platform
