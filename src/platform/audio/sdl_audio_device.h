// The sound-card device on SDL2 (internal to the audio folder; the game opens it through
// openAudioDevice).
#pragma once

#include <atomic>
#include <memory>

#include "platform/audio/audio_device.h"

namespace platform {

class SdlAudioDevice final : public AudioDevice {
public:
    // Nullptr (and a log line) when SDL has no audio device to give.
    static std::unique_ptr<SdlAudioDevice> open(int sampleRate, int maxVoices);
    ~SdlAudioDevice() override;

    std::string_view backendName() const override { return "sdl"; }

    // How many times SDL has asked for output (read from the game thread; tests only).
    long callbacks() const { return callbacks_.load(); }

private:
    SdlAudioDevice(int sampleRate, int maxVoices) : AudioDevice(sampleRate, maxVoices) {}
    static void fill(void* self, unsigned char* stream, int bytes);

    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = true;  // SDL audio is left when the device goes
    std::atomic<long> callbacks_{0};
};

}  // namespace platform
