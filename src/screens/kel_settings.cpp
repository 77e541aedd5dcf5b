// Switching sound effects and music on and off, remembered in the settings store.
#include "screens/kel_settings.h"

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "screens/kel_sound_manager.h"
#include "state/kel_constants.h"

using Sound = KelSoundManager::SoundName;

namespace {
// Flips two mute flags in the settings store and redraws both buttons from what the store then
// says. Sound effects need only the flag, since PlayMusic checks it at each request, while music
// is also stopped or started on the spot.
void playClick() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(Sound::BTNClickSFX);
}
}  // namespace

void KelSettings::UI_Update() {
    // The images use indexes 0 to 3, so a shorter list is refused as a whole: with three sprites
    // not even the sound button is redrawn.
    if (btnImgList.size() < 4) {
        platform::logError("KelSettings on " + object().path() + " needs four sprites in btnImgList");
        return;
    }
    if (soundImg) soundImg->overrideSprite = btnImgList[KelConstants::IsSoundOn() ? 0 : 1];
    if (musicImg) musicImg->overrideSprite = btnImgList[KelConstants::IsMusicOn() ? 2 : 3];
}

void KelSettings::SoundBtnClick() {
    platform::settings().setInt(KelConstants::kKEYISSOUNDMUTE, KelConstants::IsSoundOn() ? 1 : 0);
    playClick();  // heard only when sound has just been switched on
    UI_Update();
}

void KelSettings::MusicBtnClick() {
    if (KelConstants::IsMusicOn()) {
        platform::settings().setInt(KelConstants::kKEYISMUSICMUTE, 1);
        if (KelSoundManager::instance_) KelSoundManager::instance_->StopMusic();
    } else {
        // Unmute first: PlayMusic reads this flag and, while it is still 1, would set the clip
        // without starting it.
        platform::settings().setInt(KelConstants::kKEYISMUSICMUTE, 0);
        if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(Sound::MMMUSIC);
    }
    playClick();
    UI_Update();
}

void KelSettings::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, btnImgList, soundImg, musicImg);
    d.operation("SoundBtnClick", [this] { SoundBtnClick(); });
    d.operation("MusicBtnClick", [this] { MusicBtnClick(); });
    d.operation("UI_Update", [this] { UI_Update(); });
}
