// The sound manager's single surviving instance, its two sources and the mute switches.
#include "screens/kel_sound_manager.h"

#include "platform/scene/surviving_instance.h"
#include "services/rate_us_panel_new.h"
#include "state/kel_constants.h"

void KelSoundManager::onWake() {
    // A copy that comes with a reloaded scene removes itself: the first manager keeps playing.
    platform::claimSurvivingInstance(instance_, *this);
    // The rating panel plays its click through whichever manager survives.
    RateUsPanelNew::playClick = playClickSound;
}

void KelSoundManager::onFirstFrame() { audioSource_Sounds = object().getComponent<platform::AudioSource>(); }

void KelSoundManager::PlayMusic(SoundName name) {
    int value = int(name);
    if (value < 0 || value > 5) return;
    requests_.push_back(value);
    bool music = name == SoundName::MMMUSIC || name == SoundName::GPMusic;
    const std::string* clips[] = {&MMMusic, &GPMusic, &BTNClickSFX, &GameOverSFX, &GameCmpltSFX, &ScreamSoundSFX};
    platform::AudioSource* source = music ? _audioSource.get() : audioSource_Sounds.get();
    if (!source) return;
    source->setClip(*clips[value]);
    source->loop = music;
    bool on = music ? KelConstants::IsMusicOn() : KelConstants::IsSoundOn();
    if (on) source->play();
}

void KelSoundManager::StopMusic() {
    if (_audioSource) _audioSource->stop();
}

void KelSoundManager::StopSound() {
    if (audioSource_Sounds) audioSource_Sounds->stop();
}

void KelSoundManager::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _audioSource, audioSource_Sounds, MMMusic, GPMusic, BTNClickSFX, GameOverSFX, GameCmpltSFX,
                   ScreamSoundSFX);
    d.operation("PlayMusic", [this](int name) { PlayMusic(SoundName(name)); });
    d.operation("StopMusic", [this] { StopMusic(); });
    d.operation("StopSound", [this] { StopSound(); });
}
