// Keys of one's own, chosen on the keys screen as a player does: a key moved, used in a level,
// kept after a restart; a clash swapped and said; the defaults back.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "player/gamepad_controls.h"
#include "player/play_keys.h"
#include "state/kel_session_manager.h"
#include "support/frame_time.h"
#include "support/frames.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

// Slot numbers are the row numbers on the keys screen: slot 6 is the row "Key6".
constexpr int kPauseSlot = 6, kHornSlot = 8, kForwardSlot = 0;

// The engine is held by pointer, unlike in a plain fixture, so that start() can throw it away and
// build another in the middle of a test. The temporary folder stays the same throughout, which is
// what lets chosen keys survive the change.
class PlayKeysScreenTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The engine goes first, while the settings store is still open.
    void TearDown() override {
        engine.reset();
        KelSessionManager::_selectedLvl = 0;
        platform::settings().close();
    }
    // A run of the game on the same data folder: a restart when called again.
    void start() {
        // On the first call there is no engine yet and the reset does nothing. On a later call the
        // old engine must be gone before the store closes and a new one is set up on the same
        // folder.
        engine.reset();
        platform::settings().close();
        engine = std::make_unique<platform::Engine>();
        setUpHeadlessGame(*engine, temp);
        // The old pointer belonged to the destroyed engine, so it has to be fetched again after
        // each start.
        ui = engine->system<platform::UiSystem>();
    }
    void frames(int n) { runFrames(*engine, n); }
    // A failed ASSERT leaves only this helper. The test is marked failed, but the steps after the
    // call still run.
    void press(const std::string& path) {
        platform::SceneObject* o = engine->scenes().find(path);
        ASSERT_TRUE(o) << path;
        platform::UiPressReport report = ui->pressWidget(*o);
        ASSERT_TRUE(report.pressed) << path << ": " << report.reason;
        frames(1);
    }
    // Down and up are both fed before one frame, so even a tap shorter than a frame has to count.
    void tapKey(const char* key) {
        platform::input().feedKey(key, true);
        platform::input().feedKey(key, false);
        frames(1);
    }
    void openKeysScreen() {
        ASSERT_TRUE(engine->scenes().loadNow("Menus"));
        frames(2);
        press("MenusUI/MainMenuScreen/Settings");
        press("MenusUI/SettingsScreen/Options");
        press("MenusUI/OptionsScreen/Panel/Keys");
    }
    // A missing widget gives a text naming its path, so the failed comparison shows what was not
    // found.
    std::string text(const std::string& path) {
        platform::SceneObject* o = engine->scenes().find(path);
        return o ? o->getComponent<platform::UiText>()->text : "(no " + path + ")";
    }
    std::string row(int slot) { return text("MenusUI/KeysScreen/Panel/Key" + std::to_string(slot) + "/Label"); }
    std::string message() { return text("MenusUI/KeysScreen/Panel/Message"); }
    bool pauseOpen() { return engine->scenes().find("HUD/PauseScreen")->activeInHierarchy(); }
    // The objective screen opens with the level and is answered with OK first, so the keys tapped
    // afterwards reach play.
    void startLevel() {
        ASSERT_TRUE(engine->scenes().loadNow("Gameplay"));
        frames(2);
        press("HUD/ObjectiveScreen/Panel/OK");
        frames(2);
    }

    TempFolder temp;
    std::unique_ptr<platform::Engine> engine;
    platform::UiSystem* ui = nullptr;
};

TEST_F(PlayKeysScreenTest, AMovedKeyWorksInPlayAndIsKeptAfterARestart) {
    openKeysScreen();
    EXPECT_EQ(row(kPauseSlot), "Pause: P");
    press("MenusUI/KeysScreen/Panel/Key" + std::to_string(kPauseSlot));
    EXPECT_EQ(row(kPauseSlot), "Pause: press a key");
    // Only whether two rows look alike is compared, so the test does not depend on the actual
    // colours. The horn row is never chosen here and serves as the plain one.
    const auto rowColour = [&](int slot) {
        return engine->scenes()
            .find("MenusUI/KeysScreen/Panel/Key" + std::to_string(slot))
            ->getComponent<platform::UiImage>()
            ->color;
    };
    EXPECT_NE(rowColour(kPauseSlot), rowColour(kHornSlot)) << "the row awaiting its key stands out";
    tapKey("escape");
    EXPECT_TRUE(engine->scenes().find("MenusUI/KeysScreen")->activeInHierarchy()) << "Esc cancels, the screen stays";
    EXPECT_EQ(message(), "Pause keeps P");
    EXPECT_EQ(rowColour(kPauseSlot), rowColour(kHornSlot));
    // Esc ended the wait for a key, so the row must be pressed again before another key can be
    // chosen.
    press("MenusUI/KeysScreen/Panel/Key" + std::to_string(kPauseSlot));
    // A refused key does not end the wait: the K that follows is taken without pressing the row
    // again.
    tapKey("return");
    EXPECT_EQ(message(), "Return is kept for the screens; press another key");
    tapKey("k");
    EXPECT_EQ(row(kPauseSlot), "Pause: K");
    EXPECT_EQ(message(), "Pause is now K");

    // The first round plays in the same engine where the key was chosen, the second in a new one
    // that knows it only from the stored settings.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as chosen" : "after a restart");
        if (run == 1) start();
        startLevel();
        // P is tried first, because K leaves the pause screen open and would hide whether P had
        // opened it.
        tapKey("p");
        EXPECT_FALSE(pauseOpen()) << "P no longer pauses";
        tapKey("k");
        EXPECT_TRUE(pauseOpen()) << "K does";
    }
    openKeysScreen();
    EXPECT_EQ(row(kPauseSlot), "Pause: K");
}

TEST_F(PlayKeysScreenTest, AClashSwapsTheKeysAndSaysSoAndDefaultsPutThemBack) {
    openKeysScreen();
    press("MenusUI/KeysScreen/Panel/Key" + std::to_string(kHornSlot));
    // Horn was on H and takes W, so Forward, which had W, receives H in exchange. No action is
    // left without a key.
    tapKey("w");
    EXPECT_EQ(message(), "W was Forward's key: Forward is now H");
    EXPECT_EQ(row(kHornSlot), "Horn: W");
    EXPECT_EQ(row(kForwardSlot), "Forward: H");
    // The key is held over the frame, not tapped, because a held state and an axis are read here.
    // Play code still asks for W: the key map turns the pressed H into it, so the code that moves
    // the player needs no change.
    platform::input().feedKey("h", true);
    frames(1);
    EXPECT_TRUE(platform::input().keyHeld(platform::Key::W)) << "H now walks forward";
    EXPECT_GT(platform::input().axis("Vertical"), 0.0f);
    // Released again so that H does not stay held through the steps that follow.
    platform::input().feedKey("h", false);
    frames(1);
    // A second clash in a row: Forward's new key H is given up for Back's S.
    press("MenusUI/KeysScreen/Panel/Key" + std::to_string(kForwardSlot));
    // Forward now has S and Back has H, while Horn keeps W from the first swap.
    tapKey("s");
    EXPECT_EQ(message(), "S was Back's key: Back is now H");
    // The menus' letters stay where they are: S still opens the settings.
    press("MenusUI/KeysScreen/Back");
    press("MenusUI/OptionsScreen/Back");
    press("MenusUI/SettingsScreen/Back");
    // In play S now means Forward, so opening the settings shows that the menus do not follow the
    // changed keys.
    tapKey("s");
    ASSERT_TRUE(engine->scenes().find("MenusUI/SettingsScreen")->activeInHierarchy());
    press("MenusUI/SettingsScreen/Options");
    press("MenusUI/OptionsScreen/Panel/Keys");

    // One press has to undo both swaps, not just the latest.
    press("MenusUI/KeysScreen/Defaults");
    EXPECT_EQ(row(kHornSlot), "Horn: H");
    EXPECT_EQ(row(kForwardSlot), "Forward: W");
    // A default is stored as the key standing for itself: H under "optKey.h".
    EXPECT_EQ(platform::settings().getInt("optKey.h"), int(platform::Key::H));
    // A key on its default needs no entry in the map, so after the reset the map equals the
    // gamepad's aliases alone.
    EXPECT_EQ(platform::input().keyMap(), gamepadKeyAliases()) << "only the pad's keys are left in the map";
}

}  // namespace
