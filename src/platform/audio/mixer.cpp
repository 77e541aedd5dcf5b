// Mixes voices into stereo output: linear-interpolation resampling, volume ramps, soft limiting.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace platform {
namespace {

// Voices cycle through three states: play() claims a Free slot, mixVoice() or advanceVoice() marks
// a one-shot Ended when it reaches its end, and collectEnded() reports it and frees the slot.
// mix() sums the playing voices into a cleared buffer and then limits the sum. advance() follows
// the same position and volume ramp arithmetic without samples, so a change to one path needs its
// match in the other. Calls that take a handle resolve it through find(), which turns stale ones
// into no-ops.
constexpr int kFractionBits = 32;
constexpr float kFractionScale = 1.0f / 4294967296.0f;
constexpr int kScratchFrames = 1024;

// The finite test comes first because std::clamp would pass a NaN through, and it would then
// spread into the whole mix.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

float softLimit(float sample) {
    constexpr float knee = 0.8f;
    const float size = std::abs(sample);
    if (size <= knee) return sample;
    // The curve meets the straight part at the knee with the same slope, so there is no audible
    // corner. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float bent = knee + (1 - knee) * std::tanh((size - knee) / (1 - knee));
    return std::copysign(bent, sample);
}

Mixer::Mixer(int outputRate, int maxVoices)
    : outputRate_(std::clamp(outputRate, 1000, 384000)), voices_(std::size_t(std::max(1, maxVoices))),
      scratch_(std::size_t(2 * kScratchFrames)) {}

Mixer::Voice* Mixer::find(VoiceHandle voice) {
    if (!voice.valid() || voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    // An Ended voice is still found, so its status can be read until it is collected; a freed slot
    // keeps its generation but no longer matches.
    return v.state != State::Free && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceHandle voice) const { return const_cast<Mixer*>(this)->find(voice); }

VoiceHandle Mixer::play(ClipPtr clip, bool loop, float volume) {
    if (!clip || clip->empty()) return {};
    // Ended voices still hold their slots, so they count as busy until collectEnded() runs.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state == State::Free; });
    if (free == voices_.end()) {
        logError("audio: all " + std::to_string(voices_.size()) + " voices are busy; '" + clip->name +
                 "' is not played");
        return {};
    }
    Voice& v = *free;
    // Taken before the slot is reset, since the reset would zero it and let old handles match
    // again. On wrap-around it skips 0, which means no voice.
    const std::uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.state = State::Playing;
    v.loop = loop;
    // A 44100 Hz clip on a 48000 Hz output steps 0.91875 clip frames per output frame.
    v.step = v.baseStep = (std::uint64_t(clip->sampleRate) << kFractionBits) / std::uint64_t(outputRate_);
    v.gain = v.targetGain = clampVolume(volume);
    v.clip = std::move(clip);
    return {std::uint32_t(free - voices_.begin()), generation};
}

// A voice stopped after it ended but before collection is never reported by collectEnded().
void Mixer::stop(VoiceHandle voice) {
    if (Voice* v = find(voice)) {
        v->clip.reset();
        v->state = State::Free;
    }
}

void Mixer::stopAll() {
    for (Voice& v : voices_) {
        v.clip.reset();
        v.state = State::Free;
    }
}

bool Mixer::playing(VoiceHandle voice) const {
    const Voice* v = find(voice);
    return v && v->state == State::Playing;
}

VoiceStatus Mixer::statusOf(const Voice& v) const {
    VoiceStatus s;
    s.exists = true;
    s.ended = v.state == State::Ended;
    s.playedFrames = v.playedFrames;
    s.endFrame = v.endFrame;
    s.volume = v.targetGain;
    // An ended voice reports the full clip length, because its position is either past the end
    // (mixVoice) or not updated (advanceVoice).
    const double clipFrames =
        s.ended ? double(v.clip->frames())
                : double(v.position >> kFractionBits) + double(v.position & 0xffffffffu) * kFractionScale;
    s.clipSeconds = clipFrames / v.clip->sampleRate;
    return s;
}

VoiceStatus Mixer::status(VoiceHandle voice) const {
    const Voice* v = find(voice);
    return v ? statusOf(*v) : VoiceStatus{};
}

void Mixer::setVolume(VoiceHandle voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    v->targetGain = clampVolume(volume);
    // At 48000 Hz this is 240 frames, so going from 0.2 to 0.5 adds 0.00125 a frame. A new call
    // during a ramp starts from the current gain, not the old target.
    const float rampFrames = float(std::max(1, outputRate_ / 200));  // 5 ms
    v->gainStep = (v->targetGain - v->gain) / rampFrames;
}

void Mixer::setLoop(VoiceHandle voice, bool loop) {
    if (Voice* v = find(voice)) v->loop = loop;
}

void Mixer::setPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = find(voice)) {
        const double p = std::isfinite(pitch) ? std::clamp(double(pitch), 0.1, 4.0) : 1.0;
        // Scaled from baseStep, so repeated calls do not compound: 2 and then 0.5 gives half
        // speed. The minimum of 1 keeps the voice moving and the division in advanceVoice() valid.
        v->step = std::max<std::uint64_t>(1, std::uint64_t(double(v->baseStep) * p));
    }
}

void Mixer::setMasterVolume(float volume) { masterVolume_ = clampVolume(volume); }

int Mixer::activeVoices() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state == State::Playing; }));
}

void Mixer::finish(Voice& v, std::int64_t framesIn) {
    v.state = State::Ended;
    v.playedFrames += framesIn;
    // clock_ is still at the start of the block here, as mix() and advance() add to it only after
    // all voices are done.
    v.endFrame = clock_ + framesIn;
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const Clip& clip = *v.clip;
    const float* s = clip.samples.data();
    const std::int64_t count = clip.frames();
    const std::uint64_t end = std::uint64_t(count) << kFractionBits, step = v.step;
    const bool stereo = clip.channels == 2, loop = v.loop;
    // Work on locals: the output buffer could alias the voice as far as the compiler knows.
    std::uint64_t position = v.position;
    float gain = v.gain, gainStep = v.gainStep;
    const float target = v.targetGain, master = masterVolume_;
    int done = 0;
    bool ended = false;
    for (; done < frames; ++done) {
        const std::int64_t at = std::int64_t(position >> kFractionBits);
        const float fraction = float(position & 0xffffffffu) * kFractionScale;
        // The frame after the last is the first again for a loop, silence for a one-shot.
        const bool last = at + 1 >= count;
        const std::int64_t next = last ? 0 : at + 1;
        // On the last frame of a one-shot the interpolation fades to zero: a sample of 0.6 at
        // fraction 0.5 gives 0.3.
        const float keep = last && !loop ? 0.0f : 1.0f;
        float left, right;
        if (stereo) {
            const float l0 = s[2 * at], r0 = s[2 * at + 1];
            const float l1 = keep * s[2 * next], r1 = keep * s[2 * next + 1];
            left = l0 + (l1 - l0) * fraction;
            right = r0 + (r1 - r0) * fraction;
        } else {
            const float a = s[at], b = keep * s[next];
            left = right = a + (b - a) * fraction;
        }
        if (gainStep != 0) {
            gain += gainStep;
            // True once a rising gain reaches the target or a falling one drops below it; the gain
            // then snaps to the target, so rounding leaves no offset.
            if ((gainStep > 0) == (gain >= target)) {
                gain = target;
                gainStep = 0;
            }
        }
        out[2 * std::size_t(done)] += left * gain * master;
        out[2 * std::size_t(done) + 1] += right * gain * master;

        position += step;
        if (position >= end) {
            if (!loop) {
                ended = true;
                ++done;
                break;
            }
            // The remainder keeps the overshoot, so loops stay in time: in a 3-frame clip, 3.5
            // becomes 0.5. It also copes with a step longer than the clip.
            position %= end;
        }
    }
    v.position = position;
    v.gain = gain;
    v.gainStep = gainStep;
    if (ended) finish(v, done);
    else v.playedFrames += frames;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    // Pausing skips the voices but not the clock below, so audio time runs on while positions,
    // ramps and playedFrames stand still.
    if (!paused_)
        for (Voice& v : voices_)
            if (v.state == State::Playing) mixVoice(v, out, frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = softLimit(out[i]);
    clock_ += frames;
}

void Mixer::mix(std::int16_t* out, int frames) {
    while (frames > 0) {
        const int chunk = std::min(frames, kScratchFrames);
        mix(scratch_.data(), chunk);
        for (int i = 0; i < 2 * chunk; ++i)
            out[i] = std::int16_t(std::clamp(std::lround(scratch_[std::size_t(i)] * 32768.0f), -32768L, 32767L));
        out += 2 * std::ptrdiff_t(chunk);
        frames -= chunk;
    }
}

void Mixer::advanceVoice(Voice& v, std::int64_t frames) {
    const std::uint64_t end = std::uint64_t(v.clip->frames()) << kFractionBits;
    // A step of one clip frame is already 2^32, so the product could overflow 64 bits for a large
    // frame count.
    const unsigned __int128 target = (unsigned __int128)v.position + (unsigned __int128)v.step * std::uint64_t(frames);
    if (target >= end && !v.loop) {
        // The same frame mix() would have stopped on: the first whose step reaches the end.
        const std::uint64_t remaining = end - v.position;
        // Division rounded up: with 3 clip frames left and a step of 2, the voice ends after 2
        // output frames.
        finish(v, std::int64_t((remaining + v.step - 1) / v.step));
        return;
    }
    v.position = std::uint64_t(v.loop ? target % end : target);
    v.playedFrames += frames;
    if (v.gainStep != 0) {
        // The ramp is applied in one jump, and a gain that would pass the target lands on it, as
        // it does frame by frame in mixVoice().
        const float moved = v.gain + v.gainStep * float(frames);
        const bool arrived = (v.gainStep > 0) == (moved >= v.targetGain);
        v.gain = arrived ? v.targetGain : moved;
        if (arrived) v.gainStep = 0;
    }
}

void Mixer::advance(std::int64_t frames) {
    if (frames <= 0) return;
    if (!paused_)
        for (Voice& v : voices_)
            if (v.state == State::Playing) advanceVoice(v, frames);
    clock_ += frames;
}

void Mixer::collectEnded(std::vector<Ended>& out) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.state != State::Ended) continue;
        // The status is copied before the clip is dropped, because statusOf() reads the clip's
        // length and rate.
        out.push_back({VoiceHandle{std::uint32_t(i), v.generation}, statusOf(v)});
        v.clip.reset();
        v.state = State::Free;
    }
}

}  // namespace platform
