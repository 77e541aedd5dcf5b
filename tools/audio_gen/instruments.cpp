// Instrument voices for the game's music and fanfares, all plain additive or FM synthesis.
#include "instruments.h"

#include <algorithm>

namespace audiogen {

// Renders one note or drum hit per call, computing it sample by sample and passing each to the
// buffer's add at frame start + i. The pitched voices turn a note number into hertz and sound for
// `length` plus a tail of their own; the drums take no length and stop after a set time. Phases,
// filters and noise generators are locals, so calls share nothing but the buffer.
void bell(LoopBuffer& out, long start, double length, double midi, double velocity) {
    const double hz = noteHz(midi);
    const double total = length + 0.7;
    for (long i = 0; i < frames(total); ++i) {
        const double t = double(i) / kRate;
        const double index = 1.4 * std::exp(-t / 0.12);  // a bright strike that mellows
        const double mod = std::sin(kTwoPi * 2 * hz * t);
        double s = std::sin(kTwoPi * hz * t + index * mod);
        s += 0.18 * std::sin(kTwoPi * 4 * hz * t) * std::exp(-t / 0.08);
        double env = pluckEnvelope(t, 0.004, 0.32);
        // The release ramps down over 0.7 s from the end of `length`. With length 0.05, the factor
        // is 0.5 at t = 0.4 and reaches 0 at 0.75, where the loop ends.
        if (t > length) env *= std::max(0.0, 1 - (t - length) / 0.7);
        out.add(start + i, 0.32 * velocity * env * s);
    }
}

void electricPiano(LoopBuffer& out, long start, double length, double midi, double velocity) {
    const double hz = noteHz(midi);
    const double release = 0.09, total = length + release;
    for (long i = 0; i < frames(total); ++i) {
        const double t = double(i) / kRate;
        const double index = 0.3 + 1.1 * std::exp(-t / 0.05);
        // Modulator and carrier run at the same frequency. The index falls from 1.4 towards 0.3,
        // not to 0, so some overtones remain after the strike.
        double s = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
        double env = pluckEnvelope(t, 0.003, 0.45);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
        out.add(start + i, 0.16 * velocity * env * s);
    }
}

void bass(LoopBuffer& out, long start, double length, double midi, double velocity) {
    const double hz = noteHz(midi);
    const double release = 0.05, total = length + release;
    Biquad tone;
    tone.lowPass(900, 0.8);
    for (long i = 0; i < frames(total); ++i) {
        const double t = double(i) / kRate;
        double s = std::sin(kTwoPi * hz * t) + 0.35 * std::sin(kTwoPi * 2 * hz * t);
        // The pitch is constant here, so hz * t serves directly as the phase in cycles; voices
        // whose pitch moves have to sum it instead.
        s += 0.5 * tone.process(additiveSaw(hz * t, hz, 0.85));
        double env = 0.55 + 0.45 * pluckEnvelope(t, 0.004, 0.12);
        env *= gateEnvelope(t, 0.004, length, release);
        out.add(start + i, 0.34 * velocity * env * s);
    }
}

void squareLead(LoopBuffer& out, long start, double length, double midi, double velocity) {
    const double baseHz = noteHz(midi);
    const double release = 0.08, total = length + release;
    double phase = 0;
    Biquad tone;
    tone.lowPass(3200, 0.7);
    for (long i = 0; i < frames(total); ++i) {
        const double t = double(i) / kRate;
        // Vibrato comes in only on held notes, as a player would.
        const double depth = std::clamp((t - 0.18) / 0.2, 0.0, 1.0) * 0.006;
        // Depth is 0 until 0.18 s and full at 0.38 s; at t = 0.28 it is 0.003, a swing of 0.3%
        // either way.
        const double hz = baseHz * (1 + depth * std::sin(kTwoPi * 5.5 * t));
        // Phase is summed in cycles because hz changes; multiplying the current hz by t would make
        // the phase error grow with the length of the note.
        phase += hz / kRate;
        double s = tone.process(additiveSquare(phase, hz, 0.82));
        double env = (0.75 + 0.25 * pluckEnvelope(t, 0.006, 0.1)) * gateEnvelope(t, 0.006, length, release);
        out.add(start + i, 0.2 * velocity * env * s);
    }
}

void brass(LoopBuffer& out, long start, double length, double midi, double velocity) {
    const double baseHz = noteHz(midi);
    const double release = 0.18, total = length + release;
    double phase = 0;
    Biquad tone;
    for (long i = 0; i < frames(total); ++i) {
        const double t = double(i) / kRate;
        const double depth = std::clamp((t - 0.25) / 0.25, 0.0, 1.0) * 0.008;
        const double hz = baseHz * (1 + depth * std::sin(kTwoPi * 5.2 * t));
        phase += hz / kRate;
        // The filter opens as the note swells: the brassy "blat".
        const double swell = std::min(1.0, t / 0.06);
        // Retuned on every sample while the same filter object carries on. The cutoff starts at
        // 600, is about 3815 when the swell completes at 0.06 s, then sinks towards 2980 on a held
        // note.
        tone.lowPass(600 + 3400 * swell * (0.7 + 0.3 * std::exp(-t / 0.3)), 0.9);
        double s = tone.process(additiveSaw(phase, hz, 0.9));
        double env = gateEnvelope(t, 0.03, length, release);
        out.add(start + i, 0.3 * velocity * env * s);
    }
}

void kick(LoopBuffer& out, long start, double velocity) {
    double phase = 0;
    for (long i = 0; i < frames(0.32); ++i) {
        const double t = double(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz; after 0.03 s it is about 88 Hz.
        const double hz = 48 + 110 * std::exp(-t / 0.03);
        phase += hz / kRate;
        const double s = std::sin(kTwoPi * phase) * std::exp(-t / 0.11);
        // Stays at 1 until 0.29 s, then falls to 0 at 0.32 s. The decay alone would still be at
        // about 5% there, and cutting it off would click.
        const double fadeOut = std::min(1.0, (0.32 - t) / 0.03);
        out.add(start + i, 0.45 * velocity * s * fadeOut);
    }
}

void snare(LoopBuffer& out, long start, double velocity, uint32_t seed) {
    Rng noise(seed);
    Biquad body, air;
    body.bandPass(1800, 0.7);
    air.highPass(5000, 0.7);
    for (long i = 0; i < frames(0.22); ++i) {
        const double t = double(i) / kRate;
        // Drawn once per sample so that both filters shape the same noise.
        const double n = noise.next();
        double s = 0.8 * body.process(n) + 0.35 * air.process(n);
        s *= std::exp(-t / 0.055);
        s += 0.35 * std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.04);
        out.add(start + i, 0.42 * velocity * s);
    }
}

void hiHat(LoopBuffer& out, long start, double velocity, bool open, uint32_t seed) {
    Rng noise(seed);
    Biquad high, peak;
    high.highPass(7000, 0.7);
    peak.bandPass(9000, 1.5);
    const double decay = open ? 0.09 : 0.022;
    // Six decay times give 0.54 s open and 0.132 s closed. By then the level is about 0.25%, so no
    // separate fade is needed.
    for (long i = 0; i < frames(decay * 6); ++i) {
        const double t = double(i) / kRate;
        const double n = noise.next();
        const double s = (high.process(n) + 0.5 * peak.process(n)) * std::exp(-t / decay);
        out.add(start + i, 0.16 * velocity * s);
    }
}

}  // namespace audiogen
