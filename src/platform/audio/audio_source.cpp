// AudioSource: plays its clip through the audio system and keeps the voice in step with its fields.
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace platform {

AudioSource::~AudioSource() { detach(); }

void AudioSource::describe(Describer& d) {
    MALLDAY_FIELDS(d, clip);  // clip name, e.g. "menu_music" for assets/audio/menu_music.wav
    MALLDAY_FIELDS(d, loop, playOnWake);
    MALLDAY_FIELDS(d, volume);   // 0..1
    MALLDAY_FIELDS(d, channel);  // "main" unless told, e.g. "music"
    MALLDAY_FIELDS(d, pitch);    // 1 as recorded; 2 an octave up and twice as fast
    d.operation("play", [this] { play(); });
    MALLDAY_OPERATIONS(d, stop, isPlaying);
    d.operation("setClip", [this](std::string name) { setClip(std::move(name)); });
}

AudioSystem* AudioSource::attach() {
    if (!system_) {
        system_ = AudioSystem::current();
        if (system_) system_->add(this);
    }
    return system_;
}

void AudioSource::detach() {
    if (!system_) return;
    if (voice_.valid()) system_->device().stop(voice_);
    system_->remove(this);
    system_ = nullptr;
    voice_ = {};
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logError("audio: the source on '" + object().path() + "' is not active and cannot play");
        return;
    }
    AudioSystem* system = attach();
    if (!system) return;  // an engine without sound: silence
    AudioDevice& device = system->device();
    device.stop(voice_);
    voice_ = {};
    if (clip.empty()) return;
    ClipPtr sound = system->clips().get(clip);  // a bad or missing clip is logged there, once
    if (!sound) return;
    appliedVolume_ = heardVolume();
    voice_ = device.play(std::move(sound), loop, appliedVolume_, label());
    appliedLoop_ = loop;
    appliedPitch_ = 1.0f;
    if (pitch != 1.0f) sync();
}

void AudioSource::stop() {
    if (!system_) return;
    if (voice_.valid()) system_->device().stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const { return system_ && voice_.valid() && system_->device().playing(voice_); }

double AudioSource::time() const { return system_ && voice_.valid() ? system_->device().position(voice_) : 0.0; }

float AudioSource::mixerVolume() const { return system_ && voice_.valid() ? system_->device().volume(voice_) : 0.0f; }

void AudioSource::onEnable() {
    attach();
    if (playOnWake && !clip.empty()) play();
}

void AudioSource::onDisable() { detach(); }

void AudioSource::sync() {
    if (!voice_.valid()) return;
    if (const float heard = heardVolume(); heard != appliedVolume_) {
        system_->device().setVolume(voice_, heard);
        appliedVolume_ = heard;
    }
    if (pitch != appliedPitch_) {
        system_->device().setPitch(voice_, pitch);
        appliedPitch_ = pitch;
    }
    if (loop != appliedLoop_) {
        system_->device().setLoop(voice_, loop);
        appliedLoop_ = loop;
    }
}

float AudioSource::heardVolume() const { return system_ ? volume * system_->channelVolume(channel) : volume; }

std::string AudioSource::label() const {
    // Sources sharing an object (music and effects on one manager) are told apart by their index.
    const auto sources = object().getComponents<AudioSource>();
    std::string name = object().path();
    if (sources.size() > 1)
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (sources[i] == this) name += "#" + std::to_string(i);
    return name;
}

}  // namespace platform
