// The sound manager: two sources, mute switches, one surviving instance.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "screens/kel_sound_manager.h"
#include "state/kel_constants.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace {

using Sound = KelSoundManager::SoundName;
using platform::AudioSource;

// Builds a sound manager on a headless audio device and judges it by its two sources and by the
// device's play log, which records what really started. The scene builder adds a manager on every
// load, so loading again produces the rival that the single-instance test needs. The settings
// screen tests further down build on this fixture too.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened before the manager exists, because its mute switches are read from these
        // settings. The fresh folder means that neither switch is set.
        platform::settings().open(temp.file("settings.db"));
        // The sound manager needs sound alone.
        audio =
            engine.addSystem(std::make_unique<platform::AudioSystem>(platform::openAudioDevice({.headless = true})));
        // The scene name is ignored: whatever is loaded gets a manager, and true reports the scene
        // as built.
        engine.scenes().setBuilder([this](std::string_view, platform::Scene& scene) {
            addManager(scene);
            return true;
        });
        engine.scenes().loadNow("Menus");
        manager = KelSoundManager::instance_.get();
        engine.frame(1.0 / 60);
    }
    void TearDown() override { platform::settings().close(); }

    // Effects on the first source of the object, music on a second one.
    void addManager(platform::Scene& scene) {
        platform::SceneObject* o = scene.createObject("SoundManager");
        // Kept inactive until both sources and the clip names are in place, so the manager finds
        // them complete when it goes active.
        o->setActive(false);
        // Neither source may start by itself, or the play log would hold entries that no request
        // caused.
        o->addComponent<AudioSource>()->playOnWake = false;
        auto* music = o->addComponent<AudioSource>();
        music->playOnWake = false;
        auto* m = o->addComponent<KelSoundManager>();
        // Only the music source is assigned; the manager takes the first source on the object for
        // effects, which effects() reads back.
        m->_audioSource = music;
        m->MMMusic = "menu_music";
        m->GPMusic = "gameplay_music";
        m->BTNClickSFX = "button_click";
        m->GameOverSFX = "game_over";
        m->GameCmpltSFX = "level_complete";
        m->ScreamSoundSFX = "scream";
        o->setActive(true);
    }
    void frames(int n) { runFrames(engine, n); }
    AudioSource& music() { return *manager->_audioSource; }
    AudioSource& effects() { return *manager->audioSource_Sounds; }

    TempFolder temp;
    platform::Engine engine;
    platform::AudioSystem* audio = nullptr;
    KelSoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EffectCutsThePreviousEffectButNotTheMusic) {
    // With one shared source the effects would cut the music, and the checks below would mean
    // nothing.
    ASSERT_NE(manager->audioSource_Sounds.get(), manager->_audioSource.get());
    manager->PlayMusic(Sound::MMMUSIC);
    manager->PlayMusic(Sound::BTNClickSFX);
    // The click needs a frame to start and enter the log before the next effect cuts it off.
    frames(1);
    manager->PlayMusic(Sound::GameOverSFX);
    frames(2);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
    EXPECT_EQ(effects().clip, "game_over");
    EXPECT_FALSE(effects().loop);
    const platform::PlayRecord* click = audio->playLog().last("button_click");
    ASSERT_TRUE(click);
    // Stopped shows that the click was cut short by the next effect, while the music's record
    // below is still Playing.
    EXPECT_EQ(click->end, platform::PlayRecord::End::Stopped);
    EXPECT_EQ(audio->playLog().last("menu_music")->end, platform::PlayRecord::End::Playing);
}

TEST_F(SoundManagerTest, MutedRequestsStillSetTheClipAndStartNothing) {
    platform::settings().setInt(KelConstants::kKEYISSOUNDMUTE, 7);  // any value but 0 is muted
    manager->PlayMusic(Sound::BTNClickSFX);
    frames(1);
    EXPECT_EQ(effects().clip, "button_click");
    EXPECT_FALSE(effects().isPlaying());
    EXPECT_EQ(audio->playLog().last("button_click"), nullptr);

    // The music switch is still off here, so this really starts, which also shows that the sound
    // switch does not silence music.
    manager->PlayMusic(Sound::MMMUSIC);
    platform::settings().setInt(KelConstants::kKEYISMUSICMUTE, 1);
    manager->PlayMusic(Sound::GPMusic);
    frames(1);
    // The source already names the new clip while the old music sounds on: a muted request changes
    // the name only.
    EXPECT_EQ(music().clip, "gameplay_music");
    EXPECT_TRUE(music().isPlaying()) << "a muted request does not stop music already playing";
    manager->StopMusic();
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerTest, ValuesOutsideTheListDoNothing) {
    // 6 and -1 lie just past either end of the list. They must not even be noted in requests(),
    // let alone change a clip.
    manager->PlayMusic(KelSoundManager::SoundName(6));
    manager->PlayMusic(KelSoundManager::SoundName(-1));
    frames(1);
    EXPECT_TRUE(manager->requests().empty());
    EXPECT_TRUE(effects().clip.empty());
    EXPECT_TRUE(audio->playLog().records().empty());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheMusicPlaysOn) {
    manager->PlayMusic(Sound::MMMUSIC);
    frames(1);
    engine.scenes().load("Menus");
    // load() only asks for the scene, so these frames carry out the change and let the second
    // manager remove itself.
    frames(3);
    // The surviving instance must be the first one, or the manager pointer and the music it is
    // playing would be lost with the old scene.
    EXPECT_EQ(KelSoundManager::instance_.get(), manager);
    EXPECT_EQ(engine.scenes().findComponents<KelSoundManager>().size(), 1u);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(audio->playLog().records().size(), 1u) << "the music never restarted";
}

}  // namespace

#include "screens/kel_settings.h"

namespace {

// Adds a settings screen to the scene that already holds the sound manager, so a toggle can be
// followed from the button through the stored switch to the image and the sound. The base SetUp
// must run first, as it loads the scene and opens the settings.
class SettingsScreenTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        platform::Scene& scene = *engine.scenes().active();
        platform::SceneObject* screen = scene.createObject("Settings");
        screen->setActive(false);
        soundImg = scene.createObject("Sound", screen)->addComponent<platform::UiImage>();
        musicImg = scene.createObject("Music", screen)->addComponent<platform::UiImage>();
        settings = screen->addComponent<KelSettings>();
        // The order matters: on before off, sound before music. The tests expect "sound_off" and
        // "music_off" once a switch is stored as 1.
        settings->btnImgList = {"sound_on", "sound_off", "music_on", "music_off"};
        settings->soundImg = soundImg;
        settings->musicImg = musicImg;
        screen->setActive(true);
        frames(1);
    }
    int clicksHeard() const {
        int n = 0;
        // Counts the clicks that were actually started; a muted request leaves no record and so
        // adds nothing.
        for (auto& r : audio->playLog().records()) n += r.clip == "button_click";
        return n;
    }
    KelSettings* settings = nullptr;
    platform::UiImage* soundImg = nullptr;
    platform::UiImage* musicImg = nullptr;
};

TEST_F(SettingsScreenTest, SoundToggleStoresTheSwitchAndOnlyTheSwitchingOnClickIsHeard) {
    EXPECT_EQ(soundImg->overrideSprite, "sound_on");
    settings->SoundBtnClick();
    frames(1);
    // The fallback is the opposite of the expected value, here and after the second press, so a
    // switch that was not stored fails both times.
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYISSOUNDMUTE, 0), 1);
    EXPECT_EQ(soundImg->overrideSprite, "sound_off");
    // The switch is stored before the click is requested, so the press that mutes silences its own
    // click and the one that unmutes is heard.
    EXPECT_EQ(clicksHeard(), 0) << "switching sound off is silent";
    settings->SoundBtnClick();
    frames(1);
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYISSOUNDMUTE, 1), 0);
    EXPECT_EQ(soundImg->overrideSprite, "sound_on");
    EXPECT_EQ(clicksHeard(), 1) << "the press that switches sound on is heard";
}

TEST_F(SettingsScreenTest, MusicToggleStopsAtOnceAndRestartsTheMenuMusic) {
    manager->PlayMusic(Sound::MMMUSIC);
    // Lets the music move on from its start, so the position under 0.1 at the end can only come
    // from a restart.
    frames(30);
    settings->MusicBtnClick();
    // No frame is run in between, so the stop must happen within the press itself.
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(musicImg->overrideSprite, "music_off");
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYISMUSICMUTE, 0), 1);
    settings->MusicBtnClick();
    frames(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_LT(music().time(), 0.1) << "unmuting restarts the menu music from its beginning";
    EXPECT_EQ(musicImg->overrideSprite, "music_on");
}

TEST_F(SettingsScreenTest, AStoredSwitchShowsOnTheNextScreen) {
    // Written straight to the store, past the screen's own button, so UI_Update() must read the
    // switch again to show it. The sound image stays on because its switch was not touched.
    platform::settings().setInt(KelConstants::kKEYISMUSICMUTE, 1);
    settings->UI_Update();
    EXPECT_EQ(musicImg->overrideSprite, "music_off");
    EXPECT_EQ(soundImg->overrideSprite, "sound_on");
}

}  // namespace
