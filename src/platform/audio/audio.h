// The audio facility: clips, Ogg Vorbis and WAV files, the mixer, the audio device (SDL2 or headless) with
// its play log, and the AudioSource component with the engine's audio system.
//
//   engine.addSystem(std::make_unique<platform::AudioSystem>(platform::openAudioDevice({.headless = true})));
//   auto* music = object->addComponent<platform::AudioSource>();   // or from a scene file
//   music->setClip("menu_music");
//   music->loop = true;
//   music->play();                                   // from the start, cutting off what it played
//   platform::AudioSystem::current()->setPaused(platform::AudioSystem::PauseReason::Advertisement, true);
//   platform::AudioSystem::current()->playLog().last("menu_music")->playedSeconds;
//
// The device on its own, without a scene:
//
//   auto device = platform::openAudioDevice({.headless = true});
//   platform::ClipLibrary clips(MALLDAY_ASSETS_DIR "/audio");
//   auto music = device->play(clips.get("menu_music"), /*loop*/ true, 0.8f, "Menus/Music");
//   device->update(1.0 / 60);                       // once a frame, unscaled time
//   device->setPaused(true);                        // an ad is showing: silence everything
//   device->playLog().last("menu_music")->playedSeconds;
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/play_log.h"
#include "platform/audio/wav.h"
