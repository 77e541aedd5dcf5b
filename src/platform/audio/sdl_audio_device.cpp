// SDL2 audio output: SDL's audio thread calls fill(), which mixes under the device lock.
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/base/log.h"

namespace platform {

namespace {

// SDL audio left up after a device failed to open (see open()), let go as the process ends.
bool heldWithoutDevice = false;

void letGoOfHeldAudio() {
    if (!heldWithoutDevice) return;
    heldWithoutDevice = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(int sampleRate, int maxVoices) {
    // A start held from an earlier failed open becomes this device's own.
    if (heldWithoutDevice) heldWithoutDevice = false;
    else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
        // Leaving SDL audio waits for its device-watching thread to wake, a tenth of a second
        // on ALSA, while the player waits for the first picture: it stays up until the end.
        device->ownsSubsystem_ = false;
        device.reset();
        heldWithoutDevice = true;
        static const bool letGoAtExit = std::atexit(letGoOfHeldAudio) == 0;
        (void)letGoAtExit;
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
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(2 * sizeof(float));
    device->withMixer([&](Mixer& mixer) { mixer.mix(reinterpret_cast<float*>(stream), frames); });
    ++device->callbacks_;
}

}  // namespace platform
