// Noise, filters, envelopes and band-limited tones for the clip generator.
#include "synth.h"

#include <algorithm>

namespace audiogen {

double Rng::next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    // A non-zero state stays non-zero through these shifts, so the output runs from just above -1
    // to just below 1.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483648.0 - 1.0;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares process() a division per sample. The stored history is left
    // alone, so a filter can be retuned mid-sound.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowPass(double hz, double q) {
    // The clamp to 10..9922.5 Hz keeps w between 0 and pi, so alpha is positive for any positive
    // q. q itself is not checked and must not be zero.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first; the other order would overwrite x1_ and y1_ before they were passed
    // on.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double pluckEnvelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    // A zero attack never reaches this division, because t < 0 has already returned.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double gateEnvelope(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // `hold` is counted from t = 0, not from the end of the attack. With 0.02, 0.45, 0.43 the
    // level is 1 from 0.02 to 0.45 s, 0.5 at 0.665 s and 0 from 0.88 s.
    if (t < hold) return 1;
    if (t < hold + release) return 1 - (t - hold) / release;
    return 0;
}

namespace {

// Harmonics up to 9 kHz, faded out over the last kilohertz so a glide adds them without clicks.
double harmonicWeight(double harmonicHz) {
    constexpr double top = 9000, fade = 1500;
    if (harmonicHz >= top) return 0;
    // Full weight up to 7500 Hz, half at 8250 Hz.
    return std::min(1.0, (top - harmonicHz) / fade);
}

}  // namespace

double additiveSaw(double phase, double hz, double brightness) {
    double sum = 0, tilt = 1;
    // `hz` must be positive for the limit to be reached; 400 Hz gives 22 harmonics.
    for (int k = 1; k * hz < 9000; ++k) {
        sum += harmonicWeight(k * hz) * tilt * std::sin(kTwoPi * k * phase) / k;
        tilt *= brightness;
    }
    return sum * 0.6;
}

double additiveSquare(double phase, double hz, double brightness) {
    double sum = 0, tilt = 1;
    for (int k = 1; k * hz < 9000; k += 2) {
        sum += harmonicWeight(k * hz) * tilt * std::sin(kTwoPi * k * phase) / k;
        // The tilt drops once per odd harmonic: at brightness 0.6 the third gets 0.6 / 3 = 0.2 and
        // the fifth 0.36 / 5 = 0.072.
        tilt *= brightness;
    }
    return sum * 0.8;
}

void normalise(std::vector<double>& samples, double peak) {
    double largest = 0;
    for (double s : samples) largest = std::max(largest, std::abs(s));
    // Empty or silent input stays as it is, avoiding a division by zero.
    if (largest <= 0) return;
    for (double& s : samples) s *= peak / largest;
}

void loopEcho(std::vector<double>& samples, int delayFrames, double feedback, double mix) {
    const size_t n = samples.size();
    if (n == 0 || delayFrames <= 0) return;
    std::vector<double> wet(n, 0.0);
    // Four laps: the feedback has died down to feedback^4 by the last, which is the one we keep.
    for (int lap = 0; lap < 4; ++lap) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned subtraction from going below zero: n = 10, delay
            // 3, i = 1 reads index 8.
            const size_t from = (i + n - size_t(delayFrames) % n) % n;
            wet[i] = samples[from] + feedback * wet[from];
        }
    }
    for (size_t i = 0; i < n; ++i) samples[i] += mix * wet[i];
}

}  // namespace audiogen
