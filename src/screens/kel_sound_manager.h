// The sound manager: the game's music and effects on two sources, honouring the mute switches.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

class KelSoundManager : public platform::Component {
    MALLDAY_COMPONENT(KelSoundManager)
public:
    enum class SoundName : int {
        MMMUSIC = 0,
        GPMusic = 1,
        BTNClickSFX = 2,
        GameOverSFX = 3,
        GameCmpltSFX = 4,
        ScreamSoundSFX = 5,
    };

    // The surviving manager; empty until the first one wakes. Callers test it for presence.
    static inline platform::Ref<KelSoundManager> instance_;

    // Music; another source than the first. Unset, it is the object's second source when waking.
    platform::Ref<platform::AudioSource> _audioSource;
    platform::Ref<platform::AudioSource> audioSource_Sounds;  // effects: the object's first source
    std::string MMMusic, GPMusic, BTNClickSFX, GameOverSFX, GameCmpltSFX, ScreamSoundSFX;  // clip names

    // Puts the clip on its source and starts it from the beginning unless its switch is muted.
    // Values outside the enumeration do nothing.
    void PlayMusic(SoundName name);
    void StopMusic();
    void StopSound();

    // Every request made, in order (read by tests and the automation driver).
    const std::vector<int>& requests() const { return requests_; }

    void onWake() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

private:
    std::vector<int> requests_;
};

// The button click, played only when a sound manager is present (screens work silently without).
inline void playClickSound() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::BTNClickSFX);
}
