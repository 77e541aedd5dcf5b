// Building blocks of the clip generator: noise, filters, envelopes, band-limited tones, loop buffers.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace audiogen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Samples in `seconds` of sound.
inline long frames(double seconds) { return long(seconds * kRate); }

// MIDI note number to frequency (A4 = 69 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Deterministic noise so every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();  // uniform in [-1, 1)
private:
    uint32_t state_;
};

// RBJ-cookbook biquad; coefficients can be changed between samples for sweeps.
class Biquad {
public:
    void lowPass(double hz, double q);
    void highPass(double hz, double q);
    void bandPass(double hz, double q);  // 0 dB peak gain
    double process(double x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay envelope with an exponential tail: rises linearly, then falls by e every `decay` s.
double pluckEnvelope(double t, double attack, double decay);

// Attack, sustain at 1 until `hold`, then a linear release; 0 afterwards.
double gateEnvelope(double t, double attack, double hold, double release);

// A saw built from its harmonics below the limit, so nothing folds back at our low rate.
// `phase` is in cycles; `brightness` in (0, 1] tilts the upper harmonics down.
double additiveSaw(double phase, double hz, double brightness);
double additiveSquare(double phase, double hz, double brightness);

// A mono sample buffer that a looped piece is written into: writes past the end wrap to the
// start, so note tails at the end of the loop sound again at its beginning and the loop is seamless.
struct LoopBuffer {
    explicit LoopBuffer(int frames) : samples(size_t(frames), 0.0) {}
    void add(long index, double value) {
        const long n = long(samples.size());
        samples[size_t(((index % n) + n) % n)] += value;
    }
    std::vector<double> samples;
};

// Scales so the largest sample is `peak`.
void normalise(std::vector<double>& samples, double peak);

// A feedback echo run round a loop until it settles, so the loop point stays seamless.
void loopEcho(std::vector<double>& samples, int delayFrames, double feedback, double mix);

}  // namespace audiogen
