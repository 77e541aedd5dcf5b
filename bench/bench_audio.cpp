// Audio mixing cost: one second of 48 kHz stereo output from N looping 22050 Hz voices, mixed in
// the 1024-frame blocks SDL asks for, and the null device's cost of merely moving them on.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/mixer.h"

namespace {

// Builds sine clips in memory, starts them as looping voices on a mixer with no device attached,
// and times two ways of moving that mixer through one second. The mix cases render samples into a
// buffer, as float or 16-bit integers, while the advance case passes time without an output
// buffer. Clips and voices are set up before the timed loop, so their cost stays out of the
// result.
constexpr int kOutputRate = 48000;
constexpr int kBlock = 1024;

platform::ClipPtr makeTone(int index) {
    platform::Clip clip;
    clip.name = "tone" + std::to_string(index);
    clip.sampleRate = 22050;
    clip.channels = 1;
    clip.samples.resize(22050 * 2);
    // The + 1 keeps tone 0 from being silent, since a factor of 0 would make each sample sin(0).
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.2f * std::sin(float(i) * 0.01f * float(index + 1));
    return std::make_shared<const platform::Clip>(std::move(clip));
}

void startVoices(platform::Mixer& mixer, int voices) {
    for (int v = 0; v < voices; ++v) mixer.play(makeTone(v), true, 0.5f);
}

template <class Sample>
void mixOneSecond(benchmark::State& state) {
    platform::Mixer mixer(kOutputRate);
    startVoices(mixer, int(state.range(0)));
    std::vector<Sample> out(2 * kBlock);
    for (auto _ : state) {
        // 48000 is not a multiple of 1024: 46 full blocks cover 47104 frames and the last call
        // mixes the remaining 896.
        for (int done = 0; done < kOutputRate; done += kBlock)
            mixer.mix(out.data(), std::min(kBlock, kOutputRate - done));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MixOneSecondFloat(benchmark::State& state) { mixOneSecond<float>(state); }
void BM_MixOneSecondInt16(benchmark::State& state) { mixOneSecond<std::int16_t>(state); }

void BM_AdvanceOneSecond(benchmark::State& state) {
    platform::Mixer mixer(kOutputRate);
    startVoices(mixer, int(state.range(0)));
    for (auto _ : state) {
        // 48000 / 60 is exactly 800 frames, so 60 calls add up to one full second.
        for (int frame = 0; frame < 60; ++frame) mixer.advance(kOutputRate / 60);  // a headless second
        benchmark::DoNotOptimize(mixer.clock());
    }
}

}  // namespace

BENCHMARK(BM_MixOneSecondFloat)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixOneSecondInt16)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceOneSecond)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
