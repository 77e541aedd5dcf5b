// The headless audio device: no sound card; playback moves on with the game time it is given.
#pragma once

#include "platform/audio/audio_device.h"

namespace platform {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000, int maxVoices = Mixer::kDefaultVoices);

    std::string_view backendName() const override { return "null"; }

    // With capture on, the output is really mixed and kept (interleaved stereo), for tests that
    // listen to it; off (the default), voices are only moved on, which costs next to nothing.
    void setCapture(bool capture) { capture_ = capture; }
    const std::vector<float>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }

protected:
    void advance(double seconds) override;

private:
    bool capture_ = false;
    double pendingFrames_ = 0;  // the fraction of a frame not yet played
    std::vector<float> captured_;
};

}  // namespace platform
