// The audio devices: the null device moves playback with game time and logs what each source
// played; the SDL device mixes on its own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/base/log.h"

namespace platform {
namespace {

ClipPtr tone(std::string name, double seconds, int rate = 22050) {
    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.assign(size_t(seconds * rate), 0.25f);
    return std::make_shared<const Clip>(std::move(clip));
}

void runFrames(AudioDevice& device, int frames, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) device.update(dt);
}

TEST(NullAudioDevice, LogsWhatEachSourcePlayedAndForHowLong) {
    NullAudioDevice device(48000);
    const ClipPtr music = tone("menu_music", 2.0), click = tone("button_click", 0.1);

    const VoiceHandle musicVoice = device.play(music, true, 0.8f, "Menus/SoundManager#music");
    runFrames(device, 30);  // half a second
    const VoiceHandle clickVoice = device.play(click, false, 1.0f, "Menus/SoundManager#sounds");
    runFrames(device, 30);

    // The click ran out by itself, to the frame; the music plays on.
    const PlayRecord* clickRecord = device.playLog().last("button_click");
    ASSERT_TRUE(clickRecord);
    EXPECT_EQ(clickRecord->end, PlayRecord::End::Finished);
    EXPECT_EQ(clickRecord->source, "Menus/SoundManager#sounds");
    EXPECT_FALSE(clickRecord->looped);
    EXPECT_NEAR(clickRecord->startTime, 0.5, 1e-9);
    EXPECT_NEAR(clickRecord->stopTime, 0.6, 1.5 / 48000);
    EXPECT_NEAR(clickRecord->playedSeconds, 0.1, 1.5 / 48000);
    EXPECT_FALSE(device.playing(clickVoice));

    const PlayRecord* musicRecord = device.playLog().last("menu_music");
    ASSERT_TRUE(musicRecord);
    EXPECT_EQ(musicRecord->end, PlayRecord::End::Playing);
    EXPECT_TRUE(musicRecord->looped);
    EXPECT_EQ(musicRecord->stopTime, -1);
    EXPECT_NEAR(musicRecord->playedSeconds, 1.0, 1e-6);
    EXPECT_NEAR(device.clock(), 1.0, 1e-6);

    // A pause stops the clock of every voice, not the device's; the loop wraps past its 2 s.
    device.setPaused(true);
    runFrames(device, 60);
    device.setPaused(false);
    EXPECT_NEAR(device.position(musicVoice), 1.0, 1e-3);
    runFrames(device, 90);
    EXPECT_NEAR(device.position(musicVoice), 0.5, 1e-3);
    device.stop(musicVoice);
    EXPECT_EQ(musicRecord->end, PlayRecord::End::Stopped);
    EXPECT_NEAR(musicRecord->stopTime, 3.5, 1e-6);
    EXPECT_NEAR(musicRecord->playedSeconds, 2.5, 1e-6);
    EXPECT_FALSE(device.playing(musicVoice));

    // Playing it again from the start is a second record.
    device.play(music, true, 0.8f, "Menus/SoundManager#music");
    EXPECT_EQ(device.playLog().count("menu_music"), 2);
    device.stopAll();
    EXPECT_EQ(device.playLog().last("menu_music")->end, PlayRecord::End::Stopped);
}

TEST(NullAudioDevice, AOneShotStoppedAfterItRanOutCountsAsFinished) {
    NullAudioDevice device(48000);
    const VoiceHandle voice = device.play(tone("scream", 0.05), false, 1.0f, "a");
    device.update(0.2);  // runs out inside this frame...
    device.stop(voice);  // ...and a late stop does not turn it into a cut-off
    const PlayRecord* record = device.playLog().last("scream");
    EXPECT_EQ(record->end, PlayRecord::End::Finished);
    EXPECT_NEAR(record->stopTime, 0.05, 1e-4);
    EXPECT_FALSE(device.play(nullptr, false, 1.0f, "a").valid());
    EXPECT_EQ(device.playLog().records().size(), 1u);
}

TEST(NullAudioDevice, CapturedOutputFollowsPauseAndVolume) {
    NullAudioDevice device(48000);
    device.setCapture(true);
    device.play(tone("hum", 1.0), true, 1.0f, "a");
    device.update(0.01);
    device.setPaused(true);
    device.update(0.01);
    device.setPaused(false);
    device.setMasterVolume(0.5f);
    device.update(0.01);
    const std::vector<float>& out = device.captured();
    ASSERT_EQ(out.size(), 2u * 3 * 480);
    EXPECT_FLOAT_EQ(out[100], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 480 + 100], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 960 + 100], 0.125f);
}

TEST(AudioDevice, HeadlessOpensTheNullDevice) {
    auto device = openAudioDevice({.headless = true, .sampleRate = 44100});
    ASSERT_TRUE(device);
    EXPECT_EQ(device->backendName(), "null");
    EXPECT_EQ(device->sampleRate(), 44100);
}

// SDL's dummy driver needs no sound card but runs the real audio thread and callback.
TEST(SdlAudioDevice, MixesOnTheAudioThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    auto device = SdlAudioDevice::open(48000, 8);
    if (!device) GTEST_SKIP() << "no SDL dummy audio driver here";
    EXPECT_EQ(device->backendName(), "sdl");
    const VoiceHandle voice = device->play(tone("gameplay_music", 5.0), true, 1.0f, "test");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->position(voice) < 0.05 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(device->callbacks(), 0);
    EXPECT_GE(device->position(voice), 0.05);
    device->update(0);
    EXPECT_GT(device->playLog().last("gameplay_music")->playedSeconds, 0.0);

    device->setPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // let a callback that was running finish
    const double held = device->position(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(device->position(voice), held);
}

}  // namespace
}  // namespace platform
