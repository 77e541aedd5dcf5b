// The shipped "Menus" scene: the settings toggles, reached from the main menu and pressed through the
// UI, stored, shown and heard.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_setup.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "state/kel_constants.h"
#include "support/frame_time.h"
#include "support/temp_folder.h"

namespace {

using platform::PlayRecord;

// Paths of the pressable widgets; shown() adds "/Icon" to a toggle's path to reach its picture.
constexpr const char* kSoundToggle = "MenusUI/SettingsScreen/Panel/SoundToggle";
constexpr const char* kMusicToggle = "MenusUI/SettingsScreen/Panel/MusicToggle";
constexpr const char* kSettingsButton = "MenusUI/MainMenuScreen/Settings";

// One run of the game on the menus: an engine set up like the executable's, headless.
struct MenusRun {
    // Expects the settings store to be open already and leaves it open, so that two runs in a row
    // can share it. The load result is kept in a field because a constructor cannot use ASSERT;
    // each test checks loaded before going on.
    MenusRun() {
        LaunchOptions options;
        options.headless = true;
        setUpEngine(engine, options);
        loaded = engine.scenes().loadNow("Menus");
        engine.frame(kFrame);
        ui = engine.system<platform::UiSystem>();
        audio = engine.system<platform::AudioSystem>();
    }
    // ASSERT macros work only in functions returning void, so failures are recorded here and also
    // returned. A caller that cannot go on without the press wraps it in ASSERT_TRUE.
    bool press(const char* path) {
        platform::SceneObject* widget = engine.scenes().find(path);
        if (!widget) {
            ADD_FAILURE() << "no widget " << path;
            return false;
        }
        platform::UiPressReport report = ui->pressWidget(*widget);
        EXPECT_TRUE(report.pressed) << path << ": " << report.reason;
        engine.frame(kFrame);
        return report.pressed;
    }
    // A missing icon gives a text that equals no sprite name, so the comparison fails with a
    // readable message.
    std::string shown(const char* togglePath) {
        platform::SceneObject* icon = engine.scenes().find(std::string(togglePath) + "/Icon");
        return icon ? icon->getComponent<platform::UiImage>()->shownSprite() : "(no icon)";
    }
    // Counts plays over the whole run, not since the last call, so the expected numbers in a test
    // add up from press to press.
    int heard(const char* clip) const { return audio->playLog().count(clip); }

    platform::Engine engine;
    bool loaded = false;
    platform::UiSystem* ui = nullptr;
    platform::AudioSystem* audio = nullptr;
};

// The store is opened before a run is built and closed after the test body. A run is a local of
// the test, so its engine is gone before the store closes.
class MenusSceneTest : public ::testing::Test {
protected:
    void SetUp() override { platform::settings().open(temp.file("settings.db")); }
    void TearDown() override { platform::settings().close(); }
    // The default of -1 tells a switch that was never stored from one stored as 0 or 1.
    static int stored(const char* key) { return platform::settings().getInt(key, -1); }

    TempFolder temp;
};

// Follows both switches through off and on, comparing the stored value, the icon and the play log
// at each step. Clicks add up to four: opening the settings 1, sound off adds none, sound on 2,
// music off 3, music on 4.
TEST_F(MenusSceneTest, TogglesStoreTheSwitchesShowThemAndAreHeard) {
    MenusRun run;
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.shown(kSoundToggle), "speaker");
    EXPECT_EQ(run.shown(kMusicToggle), "music");
    const PlayRecord* menuMusic = run.audio->playLog().last("menu_music");
    ASSERT_TRUE(menuMusic) << "the main menu starts the menu music";
    EXPECT_EQ(menuMusic->end, PlayRecord::End::Playing);
    ASSERT_TRUE(run.press(kSettingsButton));
    EXPECT_EQ(run.heard("button_click"), 1);

    ASSERT_TRUE(run.press(kSoundToggle));
    EXPECT_EQ(stored(KelConstants::kKEYISSOUNDMUTE), 1);
    EXPECT_EQ(run.shown(kSoundToggle), "speaker_off");
    EXPECT_EQ(run.heard("button_click"), 1) << "switching sound off is silent";

    ASSERT_TRUE(run.press(kSoundToggle));
    EXPECT_EQ(stored(KelConstants::kKEYISSOUNDMUTE), 0);
    EXPECT_EQ(run.shown(kSoundToggle), "speaker");
    EXPECT_EQ(run.heard("button_click"), 2) << "the press that switches sound on is heard";

    ASSERT_TRUE(run.press(kMusicToggle));
    EXPECT_EQ(stored(KelConstants::kKEYISMUSICMUTE), 1);
    EXPECT_EQ(run.shown(kMusicToggle), "music_off");
    // The newest record is looked up again, not read through the earlier pointer. Switching music
    // off must end the playing entry itself, not just lower its volume.
    EXPECT_NE(run.audio->playLog().last("menu_music")->end, PlayRecord::End::Playing) << "music off stops it at once";

    ASSERT_TRUE(run.press(kMusicToggle));
    EXPECT_EQ(stored(KelConstants::kKEYISMUSICMUTE), 0);
    EXPECT_EQ(run.shown(kMusicToggle), "music");
    // Switching music on starts a new play, so this is a second record, which is why the count at
    // the end is 2.
    const PlayRecord* music = run.audio->playLog().last("menu_music");
    ASSERT_TRUE(music) << "switching music on plays the menu music";
    EXPECT_EQ(music->end, PlayRecord::End::Playing);
    EXPECT_TRUE(music->looped);
    EXPECT_EQ(music->source, "SoundManager/Music") << "music plays on its own source, under the effects";
    EXPECT_EQ(run.audio->playLog().last("button_click")->source, "SoundManager");
    EXPECT_EQ(run.heard("button_click"), 4);
    EXPECT_EQ(run.heard("menu_music"), 2) << "switched back on, the menu music starts again";
}

TEST_F(MenusSceneTest, TheNextRunShowsAndKeepsTheRememberedSwitches) {
    {
        // The inner block ends the first run here, so its engine is destroyed before the store is
        // closed and opened again.
        MenusRun first;
        ASSERT_TRUE(first.loaded);
        first.press(kSettingsButton);
        first.press(kSoundToggle);
        first.press(kMusicToggle);
    }
    // Reopening the same file makes the second run start from what was stored, as after a real
    // restart.
    platform::settings().close();
    platform::settings().open(temp.file("settings.db"));

    MenusRun second;
    ASSERT_TRUE(second.loaded);
    EXPECT_EQ(second.heard("menu_music"), 0) << "muted music does not start with the menu";
    second.press(kSettingsButton);
    EXPECT_EQ(second.shown(kSoundToggle), "speaker_off");
    EXPECT_EQ(second.shown(kMusicToggle), "music_off");
    ASSERT_TRUE(second.press(kMusicToggle));
    // The second engine has its own play log, so this counts the one start caused by the switch
    // and nothing from the first run.
    EXPECT_EQ(second.heard("menu_music"), 1);
    // Two buttons were pressed in this run, the settings button and the music switch, and neither
    // may click while sound is muted.
    EXPECT_EQ(second.heard("button_click"), 0) << "sound stays muted";
    EXPECT_EQ(second.shown(kMusicToggle), "music");
}

}  // namespace
