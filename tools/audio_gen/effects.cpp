// The short effects: button click, game over, level complete and scream.
#include <algorithm>

#include "clips.h"
#include "instruments.h"

namespace audiogen {
namespace {

// Effects are written into a buffer with room for every tail, then trimmed of trailing silence.
std::vector<double> finish(LoopBuffer& buffer, double peak) {
    auto& s = buffer.samples;
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < 1e-4) --end;
    s.resize(end);
    normalise(s, peak);
    // A millisecond of fade-in and a few of fade-out, so the clip starts and ends on silence.
    const size_t fadeIn = std::min<size_t>(s.size(), size_t(kRate / 1000));
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= double(i) / double(fadeIn);
    const size_t fadeOut = std::min<size_t>(s.size(), size_t(kRate / 200));
    for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= double(i) / double(fadeOut);
    return s;
}

}  // namespace

std::vector<double> buttonClick() {
    LoopBuffer out(frames(0.08));
    Rng noise(7);
    Biquad tick;
    tick.bandPass(3500, 1.2);
    double phase = 0;
    for (long i = 0; i < frames(0.07); ++i) {
        const double t = double(i) / kRate;
        // A soft wooden "pop": a quick downward blip with a tiny noise transient on top.
        const double hz = 1100 + 700 * std::exp(-t / 0.006);
        phase += hz / kRate;
        double s = std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.001, 0.012);
        s += 0.25 * std::sin(kTwoPi * 2 * phase) * pluckEnvelope(t, 0.001, 0.006);
        s += 0.5 * tick.process(noise.next()) * std::exp(-t / 0.002);
        out.add(i, s);
    }
    return finish(out, 0.8);
}

std::vector<double> gameOver() {
    // The sad trombone: three short falls and a long one that sags and wobbles.
    LoopBuffer out(frames(2.6));
    const int notes[4] = {67, 66, 65, 64};
    const double starts[4] = {0.0, 0.42, 0.84, 1.26};
    const double lengths[4] = {0.34, 0.34, 0.34, 1.0};
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        const double baseHz = noteHz(notes[n]);
        double phase = 0;
        Biquad wah;
        const long start = frames(starts[n]);
        const double release = last ? 0.25 : 0.06;
        for (long i = 0; i < frames(lengths[n] + release); ++i) {
            const double t = double(i) / kRate;
            double hz = baseHz * (1 - 0.012 * std::min(1.0, t / lengths[n]));  // each note sags a little
            if (last) hz *= 1 + 0.018 * std::clamp((t - 0.25) / 0.2, 0.0, 1.0) * std::sin(kTwoPi * 6 * t) - 0.03 * t;
            phase += hz / kRate;
            // The mute opening and closing: the filter rises then falls over each note.
            const double open = std::sin(kPi * std::clamp(t / (lengths[n] + release), 0.0, 1.0));
            wah.lowPass(500 + 2200 * open, 2.0);
            const double s = wah.process(additiveSaw(phase, hz, 0.92));
            out.add(start + i, 0.35 * s * gateEnvelope(t, 0.03, lengths[n], release));
        }
    }
    return finish(out, 0.85);
}

std::vector<double> levelComplete() {
    LoopBuffer out(frames(2.6));
    // Ta-ta-ta-taa-ta, then a held chord with sparkles.
    const std::pair<double, int> pickup[] = {{0.0, 67}, {0.1, 72}, {0.2, 76}, {0.3, 79}, {0.55, 76}};
    const double pickupLength[] = {0.08, 0.08, 0.08, 0.2, 0.1};
    for (int i = 0; i < 5; ++i) brass(out, frames(pickup[i].first), pickupLength[i], pickup[i].second, 1.0);
    const double chordAt = 0.68;
    for (int note : {72, 76, 79, 84}) brass(out, frames(chordAt), 1.1, note, 0.42);
    for (int i = 0; i < 8; ++i) {
        static const int sparkle[4] = {84, 88, 91, 96};
        bell(out, frames(chordAt + 0.05 + i * 0.07), 0.05, sparkle[i % 4], 0.45 - i * 0.03);
    }
    hiHat(out, frames(chordAt), 0.6, true, 99);
    kick(out, frames(chordAt), 0.8);
    return finish(out, 0.85);
}

std::vector<double> scream() {
    // A voice-like cry: a buzzing glottal tone whose pitch leaps up and falls away, through the
    // resonances of an open "aah", with a little breath and a rough, strained flutter.
    const double length = 0.95;
    LoopBuffer out(frames(length + 0.1));
    Rng noise(4242);
    Biquad formant[4], breathTone;
    breathTone.lowPass(4000, 0.7);
    const double formantHz[4] = {900, 1300, 2700, 3600}, formantQ[4] = {6, 8, 12, 14};
    const double formantGain[4] = {1.0, 0.7, 0.35, 0.15};
    double phase = 0, jitter = 0;
    for (long i = 0; i < frames(length); ++i) {
        const double t = double(i) / kRate;
        // Pitch: a leap from 380 Hz to 880 Hz, a strained hold, then the fall.
        double hz = 380 + 500 * (1 - std::exp(-t / 0.05));
        if (t > 0.5) hz -= 420 * std::pow(std::min(1.0, (t - 0.5) / 0.45), 1.5);
        jitter = 0.995 * jitter + 0.005 * noise.next();
        hz *= 1 + 0.025 * std::sin(kTwoPi * 6.5 * t) + 0.5 * jitter;
        phase += hz / kRate;
        // A subharmonic rasp: every other glottal pulse a little weaker.
        const double rough = 1 + 0.2 * std::sin(kPi * phase);
        const double breath = 0.08 * breathTone.process(noise.next());
        const double source = additiveSaw(phase, hz, 0.96) * rough + breath;
        double voiced = 0;
        for (int f = 0; f < 4; ++f) {
            // The mouth opens wider as the cry rises.
            const double shift = 1 + 0.1 * std::sin(kPi * std::min(1.0, t / length));
            formant[f].bandPass(formantHz[f] * shift, formantQ[f]);
            voiced += formantGain[f] * formant[f].process(source);
        }
        const double env = gateEnvelope(t, 0.03, length - 0.35, 0.35);
        out.add(i, (voiced + 0.15 * source) * env);
    }
    return finish(out, 0.85);
}

}  // namespace audiogen
