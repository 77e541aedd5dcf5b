// AudioSource in a scene: play on wake, restart and cut-off, live volume and loop, stopping with
// its object, surviving loads, the global pause, and bad clips.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "support/frames.h"

namespace platform {
namespace {

// Runs audio sources in a live engine whose sound ends in a null device, so playback moves only as
// frames are stepped, 1/60 s each. A source plays through the audio system, which starts a voice
// on the device and leaves a record in the play log; the tests compare those records with the
// source's own state. Test clips hold one constant level, so a captured sample shows the volume
// directly.
Clip constant(float value, double seconds, int rate = 48000) {
    Clip clip;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.assign(size_t(seconds * rate), value);
    return clip;
}

// Owns an engine with an audio system and an empty scene. The raw pointers are borrowed: the
// engine owns the system and the scene, and the system owns the device.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<NullAudioDevice>(48000);
        // Taken before the move below, which leaves the unique pointer empty.
        nullDevice = device.get();
        // Sound alone, on a null device the test reads back.
        audio = engine.addSystem(std::make_unique<AudioSystem>(std::move(device), MALLDAY_ASSETS_DIR "/audio"));
        // The hum lasts 60 frames and the blip 6, which the step counts in the tests rely on.
        audio->clips().add("hum", constant(0.5f, 1.0));
        audio->clips().add("blip", constant(0.5f, 0.1));
        scene = &engine.scenes().createEmpty("Test");
    }
    // The leading :: picks the shared helper in the global namespace.
    void step(int frames = 1) {
        ::runFrames(engine, frames);
    }
    AudioSource* addSource(SceneObject* object, std::string clip, bool loop, bool playOnWake) {
        // Fields are set before the object goes live, as the scene loader does.
        SceneObject* holder = object;
        // Switching off first keeps the new source from waking with default fields. On an object
        // that already has sources it also stops them, and those with play on wake start again
        // from the beginning when it is switched back on.
        holder->setActive(false);
        auto* source = holder->addComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnWake = playOnWake;
        holder->setActive(true);
        return source;
    }

    Engine engine;
    NullAudioDevice* nullDevice = nullptr;
    AudioSystem* audio = nullptr;
    Scene* scene = nullptr;
};

TEST_F(AudioSourceTest, PlaysOnWakeAndTheLogNamesTheSource) {
    SceneObject* manager = scene->createObject("SoundManager");
    AudioSource* music = addSource(manager, "menu_music", true, true);
    AudioSource* sounds = addSource(manager, "button_click", false, false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sounds->isPlaying()) << "no play on wake";
    step(60);

    const PlayRecord* record = audio->playLog().last("menu_music");
    ASSERT_TRUE(record);
    // The number tells apart sources on one object in the order they were added: music is 0,
    // sounds is 1.
    EXPECT_EQ(record->source, "SoundManager#0");
    EXPECT_TRUE(record->looped);
    EXPECT_NEAR(record->playedSeconds, 1.0, 1e-6);
    EXPECT_NEAR(music->time(), 1.0, 1e-3);

    sounds->play();
    EXPECT_EQ(audio->playLog().last("button_click")->source, "SoundManager#1");
}

TEST_F(AudioSourceTest, PlayRestartsAndCutsOffButChangingTheClipDoesNot) {
    AudioSource* sounds = addSource(scene->createObject("Sounds"), "hum", false, false);
    sounds->play();
    step(30);
    sounds->setClip("blip");  // the hum goes on until the next play
    step(1);
    EXPECT_TRUE(sounds->isPlaying());
    EXPECT_EQ(audio->playLog().records().back().clip, "hum");

    sounds->play();
    // A reference to the live log, so the checks after the later step see the blip's record
    // updated.
    const auto& records = audio->playLog().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].end, PlayRecord::End::Stopped);
    // 30 frames before the clip change and 1 after it make 31.
    EXPECT_NEAR(records[0].playedSeconds, 31.0 / 60, 1e-6);
    EXPECT_EQ(records[1].clip, "blip");
    EXPECT_NEAR(sounds->time(), 0.0, 1e-9);

    // A one-shot ends by itself.
    step(7);
    // Seven frames are about 0.117 s, past the blip's end, yet the record counts just the 0.1 s
    // that the clip lasts.
    EXPECT_FALSE(sounds->isPlaying());
    EXPECT_EQ(records[1].end, PlayRecord::End::Finished);
    EXPECT_NEAR(records[1].playedSeconds, 0.1, 1e-4);
}

TEST_F(AudioSourceTest, VolumeAndLoopReachAPlayingSound) {
    // Capture has to be on before the first frame, since index 100 is meant to fall inside it: 800
    // stereo frames give 1600 samples per step.
    nullDevice->setCapture(true);
    AudioSource* source = addSource(scene->createObject("Hum"), "hum", true, true);
    step(1);
    EXPECT_FLOAT_EQ(nullDevice->captured()[100], 0.5f);
    source->volume = 0.5f;
    step(2);
    // The newest sample is the clip's 0.5 times the volume 0.5.
    EXPECT_FLOAT_EQ(nullDevice->captured().back(), 0.25f);

    // Looped past its end, then left to run out: it finishes at the end of the current pass.
    step(70);
    EXPECT_TRUE(source->isPlaying());
    // By now 73 frames, about 1.22 s, have run, so the second pass is under way. Sixty more would
    // reach 2.22 s, but the sound ends at 2.0 s, where that pass does.
    source->loop = false;
    step(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(audio->playLog().last("hum")->playedSeconds, 2.0, 1e-4);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndSurvivorsPlayOnAcrossLoads) {
    SceneObject* manager = scene->createObject("SoundManager");
    manager->surviveLoads();
    AudioSource* music = addSource(manager, "menu_music", true, true);
    AudioSource* local = addSource(scene->createObject("Local"), "gameplay_music", true, true);
    SceneObject* toggled = scene->createObject("Toggled");
    AudioSource* toggledSource = addSource(toggled, "blip", false, true);
    // Five frames are 0.083 s, short of the blip's 0.1 s; with one or two more it would have
    // finished by itself and not count as stopped.
    step(5);

    toggled->setActive(false);
    EXPECT_FALSE(toggledSource->isPlaying());
    EXPECT_EQ(audio->playLog().last("blip")->end, PlayRecord::End::Stopped);
    toggled->setActive(true);  // play on wake again, from the start
    EXPECT_TRUE(toggledSource->isPlaying());
    EXPECT_EQ(audio->playLog().count("blip"), 2);

    // Making a new scene takes the old one away along with Local, whose music is cut off, while
    // the surviving manager is carried over.
    engine.scenes().createEmpty("Next");
    step(5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio->playLog().count("menu_music"), 1) << "no restart across the load";
    EXPECT_EQ(audio->playLog().last("gameplay_music")->end, PlayRecord::End::Stopped);
    (void)local;
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySource) {
    AudioSource* music = addSource(scene->createObject("Music"), "menu_music", true, true);
    step(30);
    audio->setPaused(true);
    const double held = music->time();
    // Two seconds of frames pass, yet the source still counts as playing and its time stays
    // exactly where it was.
    step(120);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), held);
    AudioSource* click = addSource(scene->createObject("Click"), "button_click", false, true);
    step(30);
    EXPECT_TRUE(click->isPlaying()) << "a sound started during the pause waits for the resume";
    audio->setPaused(false);
    step(30);
    EXPECT_NEAR(music->time(), held + 0.5, 1e-3);
    // The click only begins to advance at the resume, and runs out within these 30 frames.
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioSourceTest, EachPauseReasonHoldsTheSoundOnItsOwn) {
    using Reason = AudioSystem::PauseReason;
    AudioSource* music = addSource(scene->createObject("Music"), "menu_music", true, true);
    step(30);
    audio->setPaused(Reason::AppFocus, true);
    audio->setPaused(Reason::Advertisement, true);
    const double held = music->time();
    // Clearing one reason leaves the other in force, so paused() stays true until AppFocus is
    // cleared as well.
    audio->setPaused(Reason::Advertisement, false);  // the ad closes while the window is away
    step(30);
    EXPECT_TRUE(audio->paused());
    EXPECT_TRUE(audio->pausedFor(Reason::AppFocus));
    EXPECT_FALSE(audio->pausedFor(Reason::Advertisement));
    EXPECT_EQ(music->time(), held);
    audio->setPaused(Reason::AppFocus, false);
    step(30);
    EXPECT_FALSE(audio->paused());
    EXPECT_NEAR(music->time(), held + 0.5, 1e-3);
}

TEST_F(AudioSourceTest, OperationsByName) {
    AudioSource* source = addSource(scene->createObject("Sounds"), "", false, true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->callOperation("setClip", {std::string("scream")}));
    EXPECT_TRUE(source->callOperation("play"));
    Value playing;
    // The third argument receives the operation's result; the returned bool only says that the
    // call went through.
    EXPECT_TRUE(source->callOperation("isPlaying", {}, &playing));
    EXPECT_EQ(playing, Value(true));
    EXPECT_TRUE(source->callOperation("stop"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BadClipsAndInactiveSourcesAreLoggedAndSilent) {
    // Made before the sources, because play on wake already tries the bad names while they are
    // being added.
    LogCapture log;
    AudioSource* missing = addSource(scene->createObject("A"), "not_there", false, true);
    AudioSource* escaping = addSource(scene->createObject("B"), "../../etc/passwd", false, true);
    // A second try at a name that already failed adds no error, so the total stays at two.
    missing->play();
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_FALSE(escaping->isPlaying());
    EXPECT_EQ(log.errorCount(), 2) << "each bad name once";

    SceneObject* off = scene->createObject("Off");
    AudioSource* inactive = addSource(off, "hum", false, false);
    // Switched off after addSource, which leaves its object active. Playing now is refused with a
    // message naming the object.
    off->setActive(false);
    inactive->play();
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_TRUE(log.contains("Off"));
    step(2);
    // None of the refused plays left a record, not even an empty one.
    EXPECT_TRUE(audio->playLog().records().empty());
}

// In a window the device opens late, so the first picture does not wait for the sound card: when
// a sound first plays, or else as the second frame begins; a pause asked for before holds on it.
TEST(AudioDeviceOpenedLate, OpensForTheFirstSoundOrTheSecondFrameAndKeepsAnEarlierPause) {
    // The two runs differ only in whether play is called before the first frame.
    for (const bool soundInFirstFrame : {false, true}) {
        SCOPED_TRACE(soundInFirstFrame ? "a sound in the first frame" : "silence at first");
        Engine engine;
        int opened = 0;
        NullAudioDevice* device = nullptr;
        // Sound alone, with a device opener the test counts.
        AudioSystem* audio = engine.addSystem(
            std::make_unique<AudioSystem>(AudioSystem::DeviceOpener([&]() -> std::unique_ptr<AudioDevice> {
                                              ++opened;
                                              auto made = std::make_unique<NullAudioDevice>(48000);
                                              device = made.get();
                                              return made;
                                          }),
                                          MALLDAY_ASSETS_DIR "/audio"));
        audio->clips().add("hum", constant(0.5f, 1.0));
        // There is no device to pause yet, so the system has to remember the reason and apply it
        // on opening.
        audio->setPaused(AudioSystem::PauseReason::AppFocus, true);
        EXPECT_FALSE(audio->deviceOpen());
        EXPECT_TRUE(audio->playLog().records().empty());

        SceneObject* object = engine.scenes().createEmpty("Test").createObject("Music");
        auto* source = object->addComponent<AudioSource>();
        source->clip = "hum";
        if (soundInFirstFrame) source->play();
        // Playing opens the device inside the call, without waiting for a frame.
        EXPECT_EQ(opened, soundInFirstFrame ? 1 : 0);
        engine.frame(1.0 / 60);
        EXPECT_EQ(opened, soundInFirstFrame ? 1 : 0) << "the first frame never opens it for nothing";
        engine.frame(1.0 / 60);
        ASSERT_EQ(opened, 1);
        ASSERT_TRUE(device);
        EXPECT_TRUE(device->paused()) << "the focus pause holds on the device opened later";
        source->play();
        // The sound asked for before the first frame was logged too, so that run counts two.
        EXPECT_EQ(audio->playLog().count("hum"), soundInFirstFrame ? 2 : 1);
        engine.frame(1.0 / 60);
        EXPECT_EQ(opened, 1);
    }
}

// With no audio system added, play does nothing and logs no error, so scenes with sources also run
// in an engine without sound.
TEST(AudioSourceWithoutSystem, IsSilentAndQuiet) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Silent");
    LogCapture log;
    SceneObject* object = scene.createObject("Music");
    auto* source = object->addComponent<AudioSource>();
    source->clip = "menu_music";
    source->play();
    engine.frame(1.0 / 60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.errorCount(), 0);
}

}  // namespace
}  // namespace platform
