// The HUD's dialogs in the shipped "Gameplay" scene, pressed through the UI like a player would.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "screens/kel_level_complete.h"
#include "screens/kel_level_fail.h"
#include "screens/kel_pause.h"
#include "screens/kel_rate_us.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_objective_control.h"
#include "state/kel_game_economy.h"
#include "state/kel_session_manager.h"
#include "support/frame_time.h"
#include "support/frames.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

using platform::SceneObject;
using platform::UiButton;

// Shared setup for driving the dialogs through the shipped scene. load() brings a level to its
// objective dialog, press() and tapKey() feed widgets and keys through the UI, and listen() notes
// what the dialogs report in heard. The dialog events and the selected level are static and
// outlive the fixture, so TearDown has to undo whatever a test did to them.
class GameplayDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
    }
    void TearDown() override {
        // The handlers capture this fixture while the events are static. A subscription left
        // behind would call into a destroyed object on a later press.
        KelObjectiveControl::OnOKClicked.unsubscribeAll(this);
        KelPause::OnBtnClicked.unsubscribeAll(this);
        KelLevelComplete::OnBtnClicked.unsubscribeAll(this);
        KelLevelFail::OnBtnClicked.unsubscribeAll(this);
        KelRateUS::OnBtnClicked.unsubscribeAll(this);
        KelSessionManager::_selectedLvl = 0;
        // The settings store is shared by the whole process, so it is closed here, while the temp
        // folder still exists.
        platform::settings().close();
    }

    void load(int level) {
        // The level is chosen before the load because the objective text filled in during the
        // first frames depends on it.
        KelSessionManager::_selectedLvl = level;
        ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
        frames(2);  // the HUD opens the objective on its first frame, which fills it on its own
    }
    void frames(int n) { runFrames(engine, n); }
    SceneObject& find(const std::string& path) { return findObject(engine, path); }
    UiButton* button(const std::string& path) { return find(path).getComponent<UiButton>(); }
    void press(const std::string& path) { pressWidgetChecked(engine, *ui, path); }
    double timeScale() { return engine.clock().timeScale(); }
    // Press and release are both fed before the single frame, so that frame gets a whole tap and
    // no key stays held for the next one.
    void tapKey(const char* key) {
        platform::input().feedKey(key, true);
        platform::input().feedKey(key, false);
        frames(1);
    }
    // OnBtnClicked is a static of each dialog class, so the template argument picks the event.
    // name is kept as a pointer and must outlive the subscription, as a string literal does.
    template <class Dialog>
    void listen(const char* name) {
        // The inner parentheses make a std::string first; without them two char pointers would be
        // added, which does not compile. A KelPause button with tag "2" listened to as "pause" is
        // heard as "pause:2".
        Dialog::OnBtnClicked.subscribe(
            this, [this, name](UiButton& btn) { heard.push_back(name + (":" + btn.object().tag())); });
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it was set up
    // with.
    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
    std::vector<std::string> heard;
};

TEST_F(GameplayDialogsTest, LevelStartObjectiveShowsTheLevelAndItsOkStartsPlay) {
    KelObjectiveControl::OnOKClicked.subscribe(this, [this] { heard.push_back("ok"); });
    load(4);
    EXPECT_TRUE(find("HUD/ObjectiveScreen").activeSelf());
    EXPECT_EQ(find("HUD/ObjectiveScreen/Panel/ObjectiveText").getComponent<platform::UiText>()->text,
              KelGameEconomy::objectiveText(4));
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_EQ(ui->topButtonForKey("confirm"), button("HUD/ObjectiveScreen/Panel/OK"));
    // The same key finds the pause button once the dialog has closed, as checked at the end, so
    // null here means that the open objective withholds it.
    EXPECT_EQ(ui->topButtonForKey("back"), nullptr) << "Esc does not start the level";

    press("HUD/ObjectiveScreen/Panel/OK");
    EXPECT_EQ(heard, std::vector<std::string>{"ok"});
    EXPECT_FALSE(find("HUD/ObjectiveScreen").activeSelf());
    EXPECT_TRUE(find("HUD/MainUI").activeSelf());
    EXPECT_EQ(timeScale(), 1.0) << "the gameplay manager heard the start";
    EXPECT_EQ(ui->topButtonForKey("back"), button("HUD/MainUI/PauseButton"));
}

TEST_F(GameplayDialogsTest, ReminderOkClosesOnlyTheReminderAndResumesPlay) {
    load(7);
    press("HUD/ObjectiveScreen/Panel/OK");
    // Subscribed only after the level-start OK, whose report would otherwise already be in heard
    // and break the empty check at the end.
    KelObjectiveControl::OnOKClicked.subscribe(this, [this] { heard.push_back("ok"); });
    SceneObject& reminder = find("HUD/ObjectivesBtnScreen");
    // The reminder is shown and the clock stopped by hand, so the later step from 0 to 1 can only
    // come from its OK button.
    reminder.setActive(true);
    engine.clock().setTimeScale(0);
    frames(1);
    EXPECT_EQ(find("HUD/ObjectivesBtnScreen/Panel/ObjectiveText").getComponent<platform::UiText>()->text,
              KelGameEconomy::objectiveText(7));
    UiButton* ok = button("HUD/ObjectivesBtnScreen/Panel/OK");
    EXPECT_EQ(ui->topButtonForKey("confirm"), ok);
    EXPECT_EQ(ui->topButtonForKey("back"), ok) << "the pause button under the reminder is covered";

    press("HUD/ObjectivesBtnScreen/Panel/OK");
    EXPECT_FALSE(reminder.activeSelf());
    EXPECT_TRUE(find("HUD/MainUI").activeSelf());
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_TRUE(heard.empty()) << "the reminder never reports";
}

TEST_F(GameplayDialogsTest, EachDialogButtonReportsItsTagThroughItsClassAndKeysFindTheRightOnes) {
    load(0);
    // Only this test listens: whatever the HUD would do with a press stays out of the way.
    engine.scenes().findComponents<KelGamePlayUIManager>().front()->setEnabled(false);
    // load() leaves the objective open. It is closed so that it does not compete for the presses
    // and keys meant for the dialogs below.
    find("HUD/ObjectiveScreen").setActive(false);
    listen<KelPause>("pause");
    listen<KelLevelComplete>("complete");
    listen<KelLevelFail>("fail");
    listen<KelRateUS>("rate");

    // One dialog: its buttons with the report each must cause, and the names of the buttons that
    // the confirm and back keys must find while it is on top.
    struct Case {
        std::string screen;
        std::vector<std::pair<std::string, std::string>> buttons;  // name, what is heard
        std::string confirm, back;
    };
    const Case cases[] = {
        {"HUD/PauseScreen",
         {{"Restart", "pause:0"}, {"MainMenu", "pause:1"}, {"Resume", "pause:2"}},
         "Resume",
         "Resume"},
        {"HUD/LevelCompleteScreen",
         {{"Replay", "complete:0"}, {"MainMenu", "complete:1"}, {"Next", "complete:2"}},
         "Next",
         "MainMenu"},
        {"HUD/LevelFailScreen", {{"Retry", "fail:0"}, {"MainMenu", "fail:1"}}, "Retry", "MainMenu"},
        {"HUD/RateUsScreen", {{"NotNow", "rate:0"}, {"Rate", "rate:1"}}, "Rate", "NotNow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        find(c.screen).setActive(true);
        frames(1);
        for (const auto& [name, expected] : c.buttons) {
            // Emptied before each press, so the comparison demands exactly one report. "Restart"
            // on the pause screen must leave just "pause:0"; a second report or a wrong tag fails.
            heard.clear();
            press(c.screen + "/Panel/" + name);
            EXPECT_EQ(heard, std::vector<std::string>{expected}) << name;
        }
        // With the HUD manager disabled the presses did not close the dialog, so it is still up
        // for the key lookups.
        EXPECT_EQ(ui->topButtonForKey("confirm"), button(c.screen + "/Panel/" + c.confirm));
        EXPECT_EQ(ui->topButtonForKey("back"), button(c.screen + "/Panel/" + c.back));
        find(c.screen).setActive(false);
    }

    // The rate-us dialog opens over the level-complete one: the keys reach the dialog on top.
    find("HUD/LevelCompleteScreen").setActive(true);
    find("HUD/RateUsScreen").setActive(true);
    // Next on the level-complete screen also answers confirm, so finding Rate shows that the upper
    // dialog wins.
    EXPECT_EQ(ui->topButtonForKey("confirm"), button("HUD/RateUsScreen/Panel/Rate"));
    // The loading overlay covers every dialog: no key presses anything under it.
    find("HUD/LoadingScreen").setActive(true);
    // Both dialogs are still active with buttons for these keys, so null proves that the overlay
    // blocks them.
    EXPECT_EQ(ui->topButtonForKey("confirm"), nullptr);
    EXPECT_EQ(ui->topButtonForKey("back"), nullptr);
}

// The other tests ask which button a key would find; this one sends real key events and checks
// that the button is pressed.
TEST_F(GameplayDialogsTest, EnterAndEscAloneStartTheLevelAndAnswerTheDialogOnTop) {
    listen<KelPause>("pause");
    load(4);
    // Esc is tried first, while the objective is still open; after Enter there would be no dialog
    // left to show that Esc ignores it.
    tapKey("escape");
    EXPECT_TRUE(find("HUD/ObjectiveScreen").activeSelf()) << "Esc does not start the level";
    tapKey("return");
    EXPECT_FALSE(find("HUD/ObjectiveScreen").activeSelf());
    EXPECT_EQ(timeScale(), 1.0) << "Enter pressed OK and play began";

    find("HUD/PauseScreen").setActive(true);
    frames(1);
    tapKey("escape");
    EXPECT_EQ(heard, std::vector<std::string>{"pause:2"}) << "Esc resumes from the pause dialog";
}

}  // namespace
