// The world's sounds: three engines, the horn, tyres, a footstep, the mall's murmur and the street.
#include <algorithm>
#include <cmath>

#include "clips.h"
#include "synth.h"

namespace audiogen {
namespace {

// Made `fade` frames longer than wanted, the tail is blended into the head and cut, so a loop of
// filtered noise has no click where it wraps.
std::vector<double> crossfadeLoop(std::vector<double> s, long fade) {
    const long n = long(s.size()) - fade;
    for (long i = 0; i < fade; ++i) {
        const double t = double(i) / double(fade);
        s[size_t(i)] = s[size_t(i)] * t + s[size_t(n + i)] * (1 - t);
    }
    s.resize(static_cast<size_t>(n));
    return s;
}

// A piston engine idling at `hz` firings a second: a pulse per firing through a body resonance,
// with a little roughness. The loop holds a whole number of firings, so it wraps cleanly.
std::vector<double> pistonEngine(double hz, double seconds, double resonanceHz, double rough, uint32_t seed) {
    const long n = frames(seconds);
    const double firing = std::round(hz * seconds) / seconds;
    Rng noise(seed);
    Biquad body, air;
    body.lowPass(resonanceHz, 0.9);
    air.bandPass(resonanceHz * 3.0, 1.5);
    std::vector<double> out(static_cast<size_t>(n + frames(0.05)));
    double jitter = 0, lastPhase = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double phase = std::fmod(t * firing, 1.0);
        if (phase < lastPhase) jitter = rough * noise.next();  // each firing a little different
        lastPhase = phase;
        const double pulse = std::exp(-phase * 7.0) * (1.0 + jitter);
        const double hum = 0.5 * std::sin(kTwoPi * firing * 0.5 * t) + 0.25 * std::sin(kTwoPi * firing * t);
        out[i] = body.process(pulse + 0.3 * hum) + 0.15 * air.process(noise.next() * pulse);
    }
    out = crossfadeLoop(std::move(out), frames(0.05));
    normalise(out, 0.8);
    return out;
}

}  // namespace

std::vector<double> carEngine() { return pistonEngine(38, 2.0, 320, 0.15, 11); }
std::vector<double> motorbikeEngine() { return pistonEngine(52, 2.0, 700, 0.35, 12); }

std::vector<double> buggyMotor() {
    // An electric buggy: a steady whine with a soft hum under it, both whole cycles in the loop.
    const double seconds = 2.0;
    const long n = frames(seconds);
    std::vector<double> out(static_cast<size_t>(n));
    Rng noise(13);
    Biquad hiss;
    hiss.bandPass(3000, 2.0);
    std::vector<double> air(static_cast<size_t>(n + frames(0.05)));
    for (double& a : air) a = hiss.process(noise.next());
    air = crossfadeLoop(std::move(air), frames(0.05));
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        out[size_t(i)] = 0.5 * std::sin(kTwoPi * 330 * t) + 0.2 * std::sin(kTwoPi * 660 * t) +
                         0.35 * std::sin(kTwoPi * 55 * t) + 0.08 * air[size_t(i)];
    }
    normalise(out, 0.7);
    return out;
}

std::vector<double> horn() {
    // A two-note car horn (a major third), held: it loops for as long as H is held.
    const double seconds = 0.5;
    const long n = frames(seconds);
    std::vector<double> out(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        out[size_t(i)] = additiveSquare(t * 400, 400, 0.6) + additiveSquare(t * 500, 500, 0.6);
    }
    Biquad tone;
    tone.lowPass(2500, 0.8);
    for (double& s : out) s = tone.process(s);
    normalise(out, 0.7);
    return out;
}

std::vector<double> tyreScreech() {
    // Rubber sliding on asphalt: a narrow band of noise that wavers, fading out over most of a second.
    const long n = frames(0.9);
    std::vector<double> out(static_cast<size_t>(n));
    Rng noise(21);
    Biquad band, band2;
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        band.bandPass(2300 + 250 * std::sin(kTwoPi * 7 * t), 12.0);
        band2.bandPass(3400 + 200 * std::sin(kTwoPi * 5 * t), 10.0);
        const double env = gateEnvelope(t, 0.02, 0.45, 0.43);
        out[size_t(i)] = (band.process(noise.next()) + 0.6 * band2.process(noise.next())) * env;
    }
    normalise(out, 0.6);
    return out;
}

std::vector<double> footstep() {
    // A soft shoe on a hard floor: a low thump and a short scuff.
    const long n = frames(0.14);
    std::vector<double> out(static_cast<size_t>(n));
    Rng noise(31);
    Biquad thump, scuff;
    thump.lowPass(180, 0.9);
    scuff.bandPass(2200, 1.0);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        out[size_t(i)] = 2.5 * thump.process(noise.next()) * pluckEnvelope(t, 0.002, 0.025) +
                         0.5 * scuff.process(noise.next()) * pluckEnvelope(t - 0.01, 0.005, 0.02);
    }
    normalise(out, 0.6);
    return out;
}

std::vector<double> mallAmbience() {
    // Many people talking far off (noise shaped like voices, swelling and falling), a soft
    // shopping-centre chime now and then, and the hall's hum.
    const double seconds = 8.0;
    const long fade = frames(0.5), n = frames(seconds) + fade;
    std::vector<double> out(static_cast<size_t>(n));
    Rng noise(41);
    Biquad voices, voices2, hum;
    voices.bandPass(450, 1.2);
    voices2.bandPass(1100, 1.5);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double swell = 0.7 + 0.3 * std::sin(kTwoPi * 0.37 * t) * std::sin(kTwoPi * 1.9 * t);
        out[size_t(i)] = (voices.process(noise.next()) + 0.5 * voices2.process(noise.next())) * swell +
                         0.05 * std::sin(kTwoPi * 100 * t);
    }
    for (double at : {1.5, 5.2}) {
        const int notes[3] = {76, 72, 79};
        for (int k = 0; k < 3; ++k) {
            const double start = at + k * 0.18, hz = noteHz(notes[k]);
            for (long i = frames(start); i < std::min(n, frames(start + 1.2)); ++i) {
                const double t = double(i) / kRate - start;
                out[size_t(i)] += 0.12 * std::sin(kTwoPi * hz * t) * pluckEnvelope(t, 0.005, 0.35);
            }
        }
    }
    out = crossfadeLoop(std::move(out), fade);
    normalise(out, 0.5);
    return out;
}

std::vector<double> streetNoise() {
    // The town: a low rumble of distant traffic, wind, a car passing by and a few birds.
    const double seconds = 8.0;
    const long fade = frames(0.5), n = frames(seconds) + fade;
    std::vector<double> out(static_cast<size_t>(n));
    Rng noise(51);
    Biquad rumble, wind, pass;
    rumble.lowPass(160, 0.7);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        wind.bandPass(600 + 200 * std::sin(kTwoPi * 0.13 * t), 0.8);
        const double passBy = std::exp(-std::pow((t - 4.0) / 1.1, 2.0));
        pass.bandPass(350 + 500 * passBy, 1.0);
        out[size_t(i)] = 1.6 * rumble.process(noise.next()) + 0.25 * wind.process(noise.next()) +
                         1.2 * passBy * pass.process(noise.next());
    }
    for (double at : {1.1, 1.35, 6.3}) {
        for (long i = frames(at); i < std::min(n, frames(at + 0.12)); ++i) {
            const double t = double(i) / kRate - at;
            const double hz = 3200 + 900 * std::sin(kTwoPi * 18 * t);
            out[size_t(i)] += 0.08 * std::sin(kTwoPi * hz * t) * gateEnvelope(t, 0.01, 0.08, 0.04);
        }
    }
    out = crossfadeLoop(std::move(out), fade);
    normalise(out, 0.5);
    return out;
}

}  // namespace audiogen
