// The sound manager's single surviving instance and its play requests.
#include "screens/kel_sound_manager.h"

void KelSoundManager::onWake() {
    if (!instance_) {
        object().surviveLoads();
        instance_ = this;
    } else if (instance_.get() != this) {
        // A copy that came with a reloaded scene: the first manager keeps playing.
        object().destroy();
    }
}

void KelSoundManager::PlayMusic(SoundName name) { requests_.push_back(int(name)); }

void KelSoundManager::describe(platform::Describer& d) {
    d.operation("PlayMusic", [this](int name) { PlayMusic(SoundName(name)); });
}
