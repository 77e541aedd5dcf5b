// The mixer: one-shots end, loops wrap, pause holds every voice, loud sums stay in range,
// resampling keeps time, and advance() agrees with mix().
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/audio/mixer.h"
#include "platform/base/log.h"

namespace platform {
namespace {

ClipPtr makeClip(std::vector<float> samples, int rate, int channels = 1, std::string name = "clip") {
    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples = std::move(samples);
    return std::make_shared<const Clip>(std::move(clip));
}

// A mono clip counting 0.01, 0.02, ... so every sample says where it came from.
ClipPtr ramp(int frames, int rate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = 0.01f * float(i + 1);
    return makeClip(s, rate);
}

std::vector<float> mixLeft(Mixer& mixer, int frames) {
    std::vector<float> out(2 * size_t(frames)), left;
    mixer.mix(out.data(), frames);
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[2 * size_t(i)], out[2 * size_t(i) + 1]) << "mono reaches both sides alike";
        left.push_back(out[2 * size_t(i)]);
    }
    return left;
}

TEST(Mixer, OneShotPlaysItsSamplesThenEnds) {
    Mixer mixer(8000);
    const VoiceHandle voice = mixer.play(ramp(5, 8000), false, 1.0f);
    ASSERT_TRUE(voice.valid());
    const std::vector<float> out = mixLeft(mixer, 8);
    const std::vector<float> expected = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_FALSE(mixer.playing(voice));

    std::vector<Mixer::Ended> ended;
    mixer.collectEnded(ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].voice, voice);
    EXPECT_EQ(ended[0].status.endFrame, 5);
    EXPECT_EQ(ended[0].status.playedFrames, 5);
    EXPECT_FALSE(mixer.status(voice).exists);  // collected: the slot is free again
}

TEST(Mixer, LoopWrapsAcrossBuffers) {
    Mixer mixer(8000);
    const VoiceHandle voice = mixer.play(ramp(3, 8000), true, 1.0f);
    std::vector<float> out = mixLeft(mixer, 4);
    const std::vector<float> more = mixLeft(mixer, 4);
    out.insert(out.end(), more.begin(), more.end());
    const std::vector<float> expected = {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f, 0.02f};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_TRUE(mixer.playing(voice));
    EXPECT_NEAR(mixer.status(voice).clipSeconds, 2.0 / 8000, 1e-9);

    // Switching the loop off lets it run to the end of the current pass.
    mixer.setLoop(voice, false);
    mixLeft(mixer, 4);
    EXPECT_FALSE(mixer.playing(voice));
}

TEST(Mixer, PauseSilencesAndResumeContinuesWhereItStood) {
    Mixer mixer(8000);
    const VoiceHandle voice = mixer.play(ramp(10, 8000), false, 1.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 3).back(), 0.03f);

    mixer.setPaused(true);
    for (float s : mixLeft(mixer, 4)) EXPECT_EQ(s, 0.0f);
    mixer.advance(1000);
    EXPECT_TRUE(mixer.playing(voice)) << "a paused voice is still playing";
    EXPECT_NEAR(mixer.status(voice).clipSeconds, 3.0 / 8000, 1e-9);

    mixer.setPaused(false);
    const std::vector<float> out = mixLeft(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.04f);
    EXPECT_FLOAT_EQ(out[1], 0.05f);
    EXPECT_EQ(mixer.status(voice).playedFrames, 5);
    EXPECT_EQ(mixer.clock(), 3 + 4 + 1000 + 2);
}

TEST(Mixer, LoudSumsAreLimitedNotWrapped) {
    Mixer mixer(8000);
    const ClipPtr full = makeClip(std::vector<float>(64, 1.0f), 8000);
    const ClipPtr negative = makeClip(std::vector<float>(64, -1.0f), 8000);
    float previous = 0;
    // More voices are never quieter, and never past full scale.
    for (int voices = 1; voices <= 8; ++voices) {
        mixer.stopAll();
        for (int v = 0; v < voices; ++v) mixer.play(full, true, 1.0f);
        const float out = mixLeft(mixer, 1)[0];
        EXPECT_LE(out, 1.0f);
        EXPECT_GE(out, previous);
        if (voices == 1) {
            EXPECT_LT(out, 1.0f);
        }
        previous = out;
    }
    std::vector<std::int16_t> pcm(2 * 16);
    mixer.mix(pcm.data(), 16);
    for (std::int16_t s : pcm) EXPECT_GT(s, 32000);
    mixer.stopAll();
    for (int v = 0; v < 8; ++v) mixer.play(negative, true, 1.0f);
    mixer.mix(pcm.data(), 16);
    for (std::int16_t s : pcm) EXPECT_LT(s, -32000);

    // Ordinary levels pass untouched.
    EXPECT_EQ(softLimit(0.5f), 0.5f);
    EXPECT_EQ(softLimit(-0.8f), -0.8f);
    EXPECT_GT(softLimit(0.9f), 0.8f);
}

TEST(Mixer, ResamplesToTheOutputRateAndKeepsTime) {
    // A 24 kHz clip on a 48 kHz output: every other sample falls halfway between two of the clip's.
    Mixer mixer(48000);
    mixer.play(ramp(4, 24000), false, 1.0f);
    const std::vector<float> out = mixLeft(mixer, 10);
    const std::vector<float> expected = {0.01f, 0.015f, 0.02f, 0.025f, 0.03f, 0.035f, 0.04f, 0.02f, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;

    // One second of a 22050 Hz clip lasts one second of 48 kHz output, to the frame.
    const VoiceHandle second = mixer.play(makeClip(std::vector<float>(22050, 0.1f), 22050), false, 1.0f);
    const std::int64_t start = mixer.clock();
    mixer.advance(48000 + 10);
    std::vector<Mixer::Ended> ended;
    mixer.collectEnded(ended);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1].voice, second);
    EXPECT_NEAR(double(ended[1].status.endFrame - start), 48000.0, 1.0);
}

TEST(Mixer, PitchChangesHowFastAVoiceRunsThroughItsClip) {
    // A second of clip at pitch 2 ends after half a second, at 0.5 after two; bad values play as 1.
    struct Case {
        float pitch;
        double seconds;
    };
    const Case cases[] = {{2.0f, 0.5}, {0.5f, 2.0}, {1.0f, 1.0}, {std::nanf(""), 1.0}, {100.0f, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        Mixer mixer(8000);
        const VoiceHandle v = mixer.play(makeClip(std::vector<float>(8000, 0.1f), 8000), false, 1.0f);
        mixer.setPitch(v, c.pitch);
        mixer.advance(40000);
        std::vector<Mixer::Ended> ended;
        mixer.collectEnded(ended);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_NEAR(double(ended[0].status.endFrame), c.seconds * 8000, 2.0);
    }
    // Mixed samples at pitch 2 skip every other one of the clip's.
    Mixer mixer(8000);
    mixer.setPitch(mixer.play(ramp(8, 8000), false, 1.0f), 2.0f);
    const std::vector<float> out = mixLeft(mixer, 5);
    const std::vector<float> expected = {0.01f, 0.03f, 0.05f, 0.07f, 0};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(Mixer, AdvanceAgreesWithMix) {
    // The null device only advances; what it reports must be what a sound card would have heard.
    const struct {
        int clipRate, frames;
        bool loop;
    } cases[] = {{22050, 1000, false}, {22050, 333, true}, {48000, 480, false}, {44100, 7, true}, {8000, 50, false}};
    for (const auto& c : cases) {
        Mixer mixed(48000), advanced(48000);
        const ClipPtr clip = ramp(c.frames, c.clipRate);
        const VoiceHandle a = mixed.play(clip, c.loop, 0.5f), b = advanced.play(clip, c.loop, 0.5f);
        std::vector<float> buffer(2 * 700);
        for (int chunk : {100, 700, 1, 513, 700, 700}) {
            mixed.mix(buffer.data(), chunk);
            advanced.advance(chunk);
            const VoiceStatus sa = mixed.status(a), sb = advanced.status(b);
            ASSERT_EQ(sa.ended, sb.ended) << c.clipRate << "/" << c.frames;
            EXPECT_EQ(sa.endFrame, sb.endFrame);
            EXPECT_EQ(sa.playedFrames, sb.playedFrames);
            EXPECT_DOUBLE_EQ(sa.clipSeconds, sb.clipSeconds);
        }
    }
}

TEST(Mixer, StaleHandlesAndAFullVoiceSetAreHarmless) {
    Mixer mixer(8000, 2);
    const VoiceHandle first = mixer.play(ramp(2, 8000), false, 1.0f);
    mixLeft(mixer, 4);
    std::vector<Mixer::Ended> ended;
    mixer.collectEnded(ended);
    const VoiceHandle reused = mixer.play(ramp(100, 8000), true, 1.0f);
    EXPECT_EQ(reused.slot, first.slot);
    mixer.stop(first);  // names a voice that is gone: the new one plays on
    mixer.setVolume(first, 0.0f);
    EXPECT_TRUE(mixer.playing(reused));
    EXPECT_FALSE(mixer.play(nullptr, false, 1.0f).valid());
    EXPECT_FALSE(mixer.play(makeClip({}, 8000), false, 1.0f).valid());

    mixer.play(ramp(100, 8000), true, 1.0f);
    LogCapture log;
    EXPECT_FALSE(mixer.play(ramp(100, 8000), true, 1.0f).valid());
    EXPECT_TRUE(log.contains("voices are busy"));
}

TEST(Mixer, VolumeChangesGlideInsteadOfJumping) {
    Mixer mixer(8000);
    const VoiceHandle voice = mixer.play(makeClip(std::vector<float>(400, 0.5f), 8000), true, 1.0f);
    mixer.setVolume(voice, 0.0f);
    const std::vector<float> out = mixLeft(mixer, 60);  // the glide takes 40 frames (5 ms) here
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1] - out[i], 0.5f / 39) << i;
    EXPECT_GT(out[10], 0.3f);
    EXPECT_EQ(out[45], 0.0f);
    mixer.setMasterVolume(0.5f);
    mixer.setVolume(voice, 1.0f);
    mixer.advance(100);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.25f);
}

}  // namespace
}  // namespace platform
