// Sound of the world: engines, horn, tyres, footsteps, the mall's murmur and the street's noise.
// Each plays on an audio source of its own object (never the sound manager's two), only while the
// player's sound switch is on and the game runs: a pause or a finished level silences them, and an
// advertisement silences them with every other sound (the audio system's global pause).
#pragma once

#include "platform/audio/audio_source.h"

namespace worldsound {

// True while the world may be heard: the sound switch on and the game not paused.
bool audible();

// Keeps a looping source playing at `volume` while `wanted` (and the world is audible), stopped
// otherwise; a source that was stopped starts again from its beginning.
void keepLooping(platform::AudioSource& source, bool wanted, float volume);

}  // namespace worldsound
