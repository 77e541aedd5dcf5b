// The audio facility: clips and WAV files, the mixer, the audio device (SDL2 or headless) with
// its play log.
//
//   auto device = platform::openAudioDevice({.headless = true});
//   platform::ClipLibrary clips(MALLDAY_ASSETS_DIR "/audio");
//   auto music = device->play(clips.get("menu_music"), /*loop*/ true, 0.8f, "Menus/Music");
//   device->update(1.0 / 60);                       // once a frame, unscaled time
//   device->setPaused(true);                        // an ad is showing: silence everything
//   device->playLog().last("menu_music")->playedSeconds;
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/clip.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/play_log.h"
#include "platform/audio/wav.h"
