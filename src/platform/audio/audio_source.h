// AudioSource: the scene component that plays one clip at a time, by name, through the engine's
// audio system.
#pragma once

#include <string>

#include "platform/audio/mixer.h"
#include "platform/scene/component.h"

namespace platform {

class AudioSystem;

// Playing is one sound per source: play() starts the clip from its beginning and cuts off what
// the source was playing. Changing the clip does not stop the current sound; the next play()
// uses the new one. Volume and loop changes reach a sound that is already playing within the
// frame. Disabling the source or deactivating its object stops it; a source on an object that
// survives scene loads plays on across them. Without an audio system in the engine every call
// is a silent no-op.
class AudioSource final : public Component {
    MALLDAY_COMPONENT(AudioSource)
public:
    std::string clip;  // clip name in the audio folder ("menu_music"); empty plays nothing
    bool loop = false;
    // Plays when the source wakes enabled, and again each time it is enabled or its object is
    // activated later (a sound that comes with its object), if it has a clip.
    bool playOnWake = true;
    float volume = 1.0f;  // [0, 1]
    // The group whose level the system multiplies in (AudioSystem::setChannelVolume): a player's
    // music and effects sliders turn whole groups down without touching each source's own volume.
    std::string channel = "main";
    float pitch = 1.0f;   // playback speed and pitch, 1 as recorded [0.1, 4]

    ~AudioSource() override;
    void describe(Describer& d) override;

    void play();
    void stop();
    bool isPlaying() const;
    void setClip(std::string name) { clip = std::move(name); }
    double time() const;  // seconds into the clip being played; 0 when nothing plays
    float mixerVolume() const;  // the level its sound has in the mixer; 0 when nothing plays

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* attach();  // finds and joins the running engine's audio system
    void detach();
    void sync();  // the system, once a frame: volume and loop to the playing voice
    std::string label() const;
    float heardVolume() const;  // volume times the channel's level

    AudioSystem* system_ = nullptr;
    VoiceHandle voice_;
    float appliedVolume_ = 1.0f;
    bool appliedLoop_ = false;
    float appliedPitch_ = 1.0f;
};

}  // namespace platform
