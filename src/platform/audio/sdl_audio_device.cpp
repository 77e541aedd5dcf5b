// SDL2 audio output: SDL's audio thread calls fill(), which mixes under the device lock.
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(int sampleRate, int maxVoices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError(std::string("audio: SDL audio is not available: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(sampleRate, maxVoices));
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms at 48 kHz: short enough for a click to feel immediate
    want.callback = &SdlAudioDevice::fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card really wants, so the mixer's rate
    // and format hold.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        logError(std::string("audio: cannot open an SDL audio device: ") + SDL_GetError());
        device.reset();  // its destructor leaves the subsystem again
        return nullptr;
    }
    logInfo(std::string("audio: playing through SDL (") + SDL_GetCurrentAudioDriver() + ", " +
            std::to_string(sampleRate) + " Hz)");
    SDL_PauseAudioDevice(device->device_, 0);  // devices open paused; the object is complete now
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer outlives every use of it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(2 * sizeof(float));
    device->withMixer([&](Mixer& mixer) { mixer.mix(reinterpret_cast<float*>(stream), frames); });
    ++device->callbacks_;
}

}  // namespace platform
