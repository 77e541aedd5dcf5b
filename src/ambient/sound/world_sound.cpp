// The rule every world sound follows: the sound switch and the game clock.
#include "ambient/sound/world_sound.h"

#include "platform/engine/engine.h"
#include "state/kel_constants.h"

namespace worldsound {

bool audible() { return KelConstants::IsSoundOn() && platform::clock().timeScale() > 0.0; }

void keepLooping(platform::AudioSource& source, bool wanted, float volume) {
    if (!wanted || !audible() || !source.isActiveAndEnabled() || volume <= 0.001f) {
        if (source.isPlaying()) source.stop();
        return;
    }
    source.volume = volume;
    source.loop = true;
    if (!source.isPlaying()) source.play();
}

}  // namespace worldsound
