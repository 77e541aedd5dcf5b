// The game-thread side of every audio device: commands under the lock, and the play log.
#include "platform/audio/audio_device.h"

#include <algorithm>

namespace platform {

// Plays clips through a mixer and keeps a log of what was heard and for how long. play starts a
// voice and pairs its handle with a log record in active_; that pair lives until stop, stopAll or
// update closes the record. One mutex guards the mixer, the pairs and the log, and it is not
// recursive, so code that holds it must not call the public methods. Log times come from the
// mixer's frame clock divided by the sample rate, not from wall time.
AudioDevice::AudioDevice(int sampleRate, int maxVoices) : sampleRate_(sampleRate), mixer_(sampleRate, maxVoices) {}

// A null or empty clip, or a mixer that returns no valid voice, gives an invalid handle and leaves
// no log record.
VoiceHandle AudioDevice::play(ClipPtr clip, bool loop, float volume, std::string_view source) {
    if (!clip || clip->empty()) return {};
    std::lock_guard<std::mutex> guard(mutex_);
    // Copied first, because the next line moves the clip away.
    const std::string clipName = clip->name;
    const VoiceHandle voice = mixer_.play(std::move(clip), loop, volume);
    if (!voice.valid()) return voice;
    PlayRecord record;
    record.clip = clipName;
    record.source = std::string(source);
    record.looped = loop;
    record.startTime = double(mixer_.clock()) / sampleRate_;
    // Keeps the record's id rather than a pointer, since the log may drop old records while their
    // voice still plays.
    active_.push_back({voice, log_.add(std::move(record)).id});
    return voice;
}

// The caller must hold the lock. A voice that ended by itself is dated by its own last frame, not
// by the moment it is noticed: at 48000 Hz, an end at frame 48000 noticed at 48800 is logged as
// 1.0 s.
void AudioDevice::closeRecord(std::uint64_t id, const VoiceStatus& status, std::int64_t clockNow) {
    PlayRecord* record = log_.find(id);
    if (!record) return;  // it has scrolled out of the log
    record->end = status.ended ? PlayRecord::End::Finished : PlayRecord::End::Stopped;
    record->stopTime = double(status.ended ? status.endFrame : clockNow) / sampleRate_;
    record->playedSeconds = double(status.playedFrames) / sampleRate_;
}

void AudioDevice::stop(VoiceHandle voice) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.voice == voice; });
    if (it == active_.end()) return;
    // A voice that ran out before this frame's collection counts as finished, not stopped.
    closeRecord(it->record, mixer_.status(voice), mixer_.clock());
    // Comes after closeRecord, which needs the voice's status from before the stop.
    mixer_.stop(voice);
    active_.erase(it);
}

void AudioDevice::stopAll() {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const Active& a : active_) closeRecord(a.record, mixer_.status(a.voice), mixer_.clock());
    active_.clear();
    mixer_.stopAll();
}

bool AudioDevice::playing(VoiceHandle voice) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return mixer_.playing(voice);
}

// An unknown or ended voice gives 0, the same as one at its start; playing() tells them apart.
double AudioDevice::position(VoiceHandle voice) const {
    std::lock_guard<std::mutex> guard(mutex_);
    const VoiceStatus s = mixer_.status(voice);
    return s.exists && !s.ended ? s.clipSeconds : 0.0;
}

float AudioDevice::volume(VoiceHandle voice) const {
    std::lock_guard<std::mutex> guard(mutex_);
    const VoiceStatus s = mixer_.status(voice);
    return s.exists && !s.ended ? s.volume : 0.0f;
}

void AudioDevice::setVolume(VoiceHandle voice, float volume) {
    std::lock_guard<std::mutex> guard(mutex_);
    mixer_.setVolume(voice, volume);
}

void AudioDevice::setPitch(VoiceHandle voice, float pitch) {
    std::lock_guard<std::mutex> guard(mutex_);
    mixer_.setPitch(voice, pitch);
}

// The record's looped flag only ever turns on, so a voice that looped for a while stays marked
// after looping is switched off.
void AudioDevice::setLoop(VoiceHandle voice, bool loop) {
    std::lock_guard<std::mutex> guard(mutex_);
    mixer_.setLoop(voice, loop);
    for (const Active& a : active_)
        if (a.voice == voice)
            if (PlayRecord* record = log_.find(a.record)) record->looped = record->looped || loop;
}

void AudioDevice::setPaused(bool paused) {
    std::lock_guard<std::mutex> guard(mutex_);
    mixer_.setPaused(paused);
}

bool AudioDevice::paused() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return mixer_.paused();
}

void AudioDevice::setMasterVolume(float volume) {
    std::lock_guard<std::mutex> guard(mutex_);
    mixer_.setMasterVolume(volume);
}

float AudioDevice::masterVolume() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return mixer_.masterVolume();
}

double AudioDevice::clock() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return double(mixer_.clock()) / sampleRate_;
}

void AudioDevice::update(double frameSeconds) {
    // Runs before the lock is taken, so a device's advance can lock the mutex itself without
    // deadlock.
    advance(frameSeconds);
    std::lock_guard<std::mutex> guard(mutex_);
    ended_.clear();
    mixer_.collectEnded(ended_);
    for (const Mixer::Ended& e : ended_) {
        auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.voice == e.voice; });
        // No pair means stop or stopAll has already closed the record, which must not be
        // overwritten.
        if (it == active_.end()) continue;
        closeRecord(it->record, e.status, mixer_.clock());
        active_.erase(it);
    }
    // Refreshes the voices still playing, so the log shows their progress as of the latest update.
    for (const Active& a : active_)
        if (PlayRecord* record = log_.find(a.record))
            record->playedSeconds = double(mixer_.status(a.voice).playedFrames) / sampleRate_;
}

}  // namespace platform
