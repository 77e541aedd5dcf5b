// The shipped "Menus" scene: main-menu buttons by tag, level selection's unlock rules and presses,
// the hand-over to "Gameplay".
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_text.h"
#include "screens/kel_level_selection.h"
#include "screens/kel_menus_manager.h"
#include "screens/kel_more_games.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"
#include "support/frame_time.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

using platform::SceneObject;
// The two paths join differently: kMenu needs a "/" before a child's name, while kLevels already
// ends in one and takes "Level11" directly.
constexpr const char* kMenu = "MenusUI/MainMenuScreen";
constexpr const char* kLevels = "MenusUI/LevelSelection/LevelButtons/";

// Each test gets its own engine on its own temporary folder. What a test does goes through widgets
// of the loaded scene, and what it checks is read back from the scene, the settings store and the
// process-wide application and URL records. temp is declared before engine, so the engine is
// destroyed first, while the folder object still exists.
class MenusFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
    }
    // The quit request, the selected level and the open settings store are reached through globals
    // and a static, not through the engine. They outlive it, and a later test in the same process
    // would start with them if they were not put back here.
    void TearDown() override {
        platform::application().clearQuit();
        KelSessionManager::_selectedLvl = 0;
        platform::settings().close();
    }
    // ASSERT_TRUE returns from this helper alone. If the scene fails to load, the test is marked
    // failed, but its body still goes on after the call.
    void load() {
        ASSERT_TRUE(engine.scenes().loadNow("Menus"));
        engine.frame(kFrame);
    }
    SceneObject& find(const std::string& path) { return findObject(engine, path); }
    bool active(const std::string& path) { return find(path).activeInHierarchy(); }
    // Runs one frame after the tap, whether or not the tap was accepted, so checks that follow see
    // the scene one frame later. Nothing is asserted here: the caller judges the report, because
    // some tests expect a press to be refused.
    platform::UiPressReport press(const std::string& path) {
        platform::UiPressReport report = tapWidget(engine, *ui, path);
        engine.frame(kFrame);
        return report;
    }
    // Levels count from 0 in code and in the store, but from 1 in the widget names: open(10) looks
    // at "Level11". The answer is the button's interactable flag, with no press made.
    bool open(int level) {
        return find(kLevels + std::string("Level") + std::to_string(level + 1))
            .getComponent<platform::UiButton>()
            ->interactable;
    }
    // Adds each bool as 0 or 1 over the indices 0 to TOTAL_LEVELS - 1, so the result lies between
    // 0 and TOTAL_LEVELS.
    int openCount() {
        int n = 0;
        for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) n += open(i);
        return n;
    }
    static void store(const char* key, int value) { platform::settings().setInt(key, value); }
    // A key that was never written reads as 0, the same as a stored 0.
    static int stored(const char* key) { return platform::settings().getInt(key, 0); }

    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
};

TEST_F(MenusFlowTest, MainMenuButtonsOpenTheirScreenAndAlwaysHideTheMenu) {
    struct Case {
        const char* tag;
        const char* opens;  // "" none
    };
    // The last three tags lead to none of the four screens checked below, yet the menu must still
    // be hidden for them.
    const Case cases[] = {
        {"1", "MenusUI/SettingsScreen"},
        {"2", "MenusUI/ExitScreen"},
        {"3", "MenusUI/LevelSelection"},
        {"6", "MenusUI/RateUsScreen"},
        {"4", ""},
        {"9", ""},
        {"0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tag ") + c.tag);
        // The press of the round before hid the menu and the button's tag was changed, so every
        // round starts from a newly loaded scene.
        load();
        // Capturing begins after the load, so a message logged while the scene was loading cannot
        // satisfy the check for tag "0".
        platform::LogCapture log;
        find(std::string(kMenu) + "/Settings").setTag(c.tag);  // any menu button routes by its tag alone
        EXPECT_TRUE(press(std::string(kMenu) + "/Settings").pressed);
        EXPECT_FALSE(active(kMenu));
        // Looks at the first character: an empty string starts with its terminator, which is
        // false, so this check is skipped for tags that open nothing.
        if (*c.opens) EXPECT_TRUE(active(c.opens));
        if (std::string(c.tag) == "0") EXPECT_TRUE(log.contains("Back To MainMenu?"));
        // Every screen other than the expected one must stay closed. The comparison goes through
        // std::string because == on two const char* would compare addresses, not text. With an
        // empty opens, all four screens are checked.
        for (const char* screen :
             {"MenusUI/SettingsScreen", "MenusUI/ExitScreen", "MenusUI/LevelSelection", "MenusUI/RateUsScreen"})
            if (std::string(screen) != c.opens) EXPECT_FALSE(active(screen)) << screen;
    }
}

// Both answers are tried in one loaded scene. Stay has to bring the menu back without a quit
// request, and the second round then starts from that menu. The request left by Quit is cleared in
// TearDown.
TEST_F(MenusFlowTest, ExitStaysOrQuits) {
    load();
    press(std::string(kMenu) + "/Exit");
    press("MenusUI/ExitScreen/Panel/Stay");
    EXPECT_TRUE(active(kMenu));
    EXPECT_FALSE(platform::application().quitRequested());
    press(std::string(kMenu) + "/Exit");
    press("MenusUI/ExitScreen/Panel/Quit");
    EXPECT_TRUE(platform::application().quitRequested());
}

TEST_F(MenusFlowTest, LevelSelectionAppliesPendingUnlocksOnOpening) {
    // One row holds the three stored values before the level screen opens, the same three
    // afterwards, and how many level buttons can then be pressed.
    struct Case {
        int max, one, all;                 // stored before the screen opens
        int maxAfter, oneAfter, allAfter;  // stored after
        int open;                          // pressable buttons
    };
    // The stored maximum is the 0-based index of the newest open level, so a maximum of m opens m
    // + 1 buttons: 0 opens one, kLast opens all kCount, and -1 opens none. A maximum of kCount
    // still opens kCount, as there are no more buttons.
    const int kCount = KelConstants::TOTAL_LEVELS, kLast = kCount - 1;
    // A pending flag is cleared only when it was used. In the second row the one-level flag raises
    // kLast - 1 to kLast and drops to 0. In the fourth, unlock-all takes 3 straight to kLast and
    // is cleared, while the one-level flag stays 1 because it added nothing.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 1},     // a fresh store: level 1 only
        {kLast - 1, 1, 0, kLast, 0, 0, kCount},  // one more level opens the last
        {kLast, 1, 0, kLast, 1, 0, kCount},      // nothing left to open: the flag waits
        {3, 1, 1, kLast, 1, 0, kCount},          // unlock-all wins; the one-level flag stays
        {kCount, 0, 0, kCount, 0, 0, kCount},    // past the last button after the last level
        {-1, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "max " << c.max << " one " << c.one << " all " << c.all);
        // All rounds share one settings store, so all three keys are written each time. Otherwise
        // the results of the row before would leak into this one.
        store(KelConstants::kKEYMaxUnlockedLvl, c.max);
        store(KelConstants::kKEYUNLOCKONELEVEL, c.one);
        store(KelConstants::kKEYUNLOCKALLLEVELS, c.all);
        load();
        // Opening the level screen is what applies the pending flags, so the stored values are
        // read back only after this press.
        press(std::string(kMenu) + "/Play");
        EXPECT_EQ(stored(KelConstants::kKEYMaxUnlockedLvl), c.maxAfter);
        EXPECT_EQ(stored(KelConstants::kKEYUNLOCKONELEVEL), c.oneAfter);
        EXPECT_EQ(stored(KelConstants::kKEYUNLOCKALLLEVELS), c.allAfter);
        EXPECT_EQ(openCount(), c.open);
    }
}

TEST_F(MenusFlowTest, OpenButtonsShowNumberAndStarsAndALockedOneDoesNothing) {
    // A maximum of 10 makes "Level11" the newest open button and "Level12" the first locked one.
    // The star key counts from 0 too, so "10_Star_" belongs to the button that shows 11.
    store(KelConstants::kKEYMaxUnlockedLvl, 10);
    store("10_Star_", 2);
    load();
    press(std::string(kMenu) + "/Play");
    SceneObject& eleven = find(std::string(kLevels) + "Level11");
    EXPECT_EQ(eleven.findChild("Text")->getComponent<platform::UiText>()->text, "11");
    EXPECT_EQ(eleven.getComponent<platform::UiImage>()->sprite, "button");
    EXPECT_TRUE(eleven.findChild("Star1")->activeSelf());
    EXPECT_TRUE(eleven.findChild("Star2")->activeSelf());
    EXPECT_FALSE(eleven.findChild("Star3")->activeSelf());
    // A locked button shows no number: its text is empty.
    EXPECT_EQ(find(std::string(kLevels) + "Level12").findChild("Text")->getComponent<platform::UiText>()->text, "");
    EXPECT_EQ(ui->topButtonForKey("confirm"), eleven.getComponent<platform::UiButton>())
        << "Enter plays the newest open level";

    int raised = 0;
    // The handler captures the local counter by reference, so it must be unsubscribed before the
    // test ends, or a later raise would write to a dead variable. The checks in between are
    // EXPECTs, which do not return early and so do not skip the unsubscribing.
    KelLevelSelection::OnLvlClicked.subscribe(this, [&] { ++raised; });
    // The locked button must refuse the press and also raise no event, which the unchanged counter
    // shows.
    EXPECT_FALSE(press(std::string(kLevels) + "Level12").pressed);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(press(std::string(kLevels) + "Level5").pressed);
    KelLevelSelection::OnLvlClicked.unsubscribeAll(this);
    EXPECT_EQ(raised, 1);
    // "Level5" is index 4 when counting from 0.
    EXPECT_EQ(KelSessionManager::_selectedLvl, 4);
    EXPECT_TRUE(active("MenusUI/LoadingImage"));
    // The scene change takes effect over later frames. The limit of 30 keeps a load that never
    // finishes from hanging the test; the check of the scene name then fails instead.
    for (int i = 0; i < 30 && engine.scenes().loadPending(); ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().active()->name(), "Gameplay");
}

TEST_F(MenusFlowTest, MoreGamesOpensTheDeveloperPageOfTheRunningPlatformsStore) {
    platform::AppConfig& config = platform::appConfig();
    config.set("moreGamesAndroid", "https://play.example/dev?id=Maker+One");
    config.set("moreGamesWeb", "https://play.example/dev?id=Maker+Web");
    config.set("moreGamesIos", "https://apps.example/developer/maker/id42?mt=8");
    struct Case {
        platform::RuntimePlatform platform;
        const char* opens;  // "" nothing
    };
    const Case cases[] = {{platform::RuntimePlatform::Android, "https://play.example/dev?id=Maker+One"},
                          {platform::RuntimePlatform::WebGL, "https://play.example/dev?id=Maker+Web"},
                          {platform::RuntimePlatform::IPhone, "https://apps.example/developer/maker/id42?mt=8"},
                          {platform::RuntimePlatform::Linux, ""}};
    // The component sits in an otherwise empty scene and its action is called directly, so neither
    // the menus nor a press play a part here.
    KelMoreGames* button = engine.scenes().createEmpty("Test").createObject("MoreGames")->addComponent<KelMoreGames>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::platformName(c.platform)));
        // Clearing the record each round means the comparison below covers just the addresses
        // opened on this platform.
        platform::urlOpener().clearRecord();
        platform::application().setPlatform(c.platform);
        button->moreAppsButtonAction();
        // Whole lists are compared, so a platform with a page must open it exactly once, and
        // Linux, whose expected list stays empty, must open nothing.
        std::vector<std::string> expected;
        if (*c.opens) expected.push_back(c.opens);
        EXPECT_EQ(platform::urlOpener().opened(), expected);
    }
    // The platform is process-wide and TearDown does not reset it. Left on another value, it would
    // change what later tests see, such as the desktop check of the new-game pop-up.
    platform::application().setPlatform(platform::RuntimePlatform::Linux);
}

// The main menu's corner of new games: one at a time, its pop-up asks before the store opens, and
// its more-games button is there only where a store page opens.
TEST_F(MenusFlowTest, NewGamesCornerAndItsPopUp) {
    const std::string corner = std::string(kMenu) + "/NewGames/";
    const std::string popup = "MenusUI/NewGamePopup";
    // Joins the labels of all visible games. If two were shown at once the result would be "Bike
    // RushKart Race", which matches neither name, so comparing with one name also proves that only
    // one is shown.
    auto shownGame = [&] {
        std::string shown;
        for (const char* name : {"BikeRush", "KartRace", "PizzaRun"})
            if (active(corner + name)) shown += find(corner + name + "/Label").getComponent<platform::UiText>()->text;
        return shown;
    };
    // Down and up are fed in separate frames, so the game sees the key held for one frame and then
    // released.
    auto key = [&](const char* name) {
        platform::input().feedKey(name, true);
        engine.frame(kFrame);
        platform::input().feedKey(name, false);
        engine.frame(kFrame);
    };
    platform::urlOpener().clearRecord();
    load();
    EXPECT_EQ(shownGame(), "Bike Rush");
    EXPECT_TRUE(press(corner + "BikeRush").pressed);
    ASSERT_TRUE(active(popup));
    EXPECT_EQ(find(popup + "/Panel/Message").getComponent<platform::UiText>()->text, "Get it from the store now?");
    EXPECT_FALSE(active(popup + "/Panel/MoreGames")) << "no store page on the desktop: no button that does nothing";
    EXPECT_FALSE(press(std::string(kMenu) + "/Play").pressed) << "the pop-up holds the menu";
    EXPECT_TRUE(press(popup + "/Panel/Later").pressed);
    EXPECT_FALSE(active(popup));
    EXPECT_TRUE(platform::urlOpener().opened().empty());
    // Later has closed the pop-up, so it is opened again for each way of answering it.
    press(corner + "BikeRush");
    key("escape");
    EXPECT_FALSE(active(popup)) << "Esc is Later";
    press(corner + "BikeRush");
    key("return");
    EXPECT_FALSE(active(popup));
    // The list must hold this one link, which also shows that Later and Esc opened nothing before
    // it.
    EXPECT_EQ(platform::urlOpener().opened(), std::vector<std::string>{"market://details?id=com.pex.bike_rush"});

    // Runs 9.2 s of game time frame by frame. The extra 0.2 s carries it past the 9 s change even
    // though the division is cut down to a whole number of frames.
    for (int i = 0; i < int(9.2 / kFrame); ++i) engine.frame(kFrame);
    EXPECT_EQ(shownGame(), "Kart Race") << "the next new game after 9 s";
    press(corner + "KartRace");
    EXPECT_TRUE(press(popup + "/Panel/Now").pressed);
    // The record was not cleared after the first game, so the new link is the last entry, behind
    // the earlier one.
    EXPECT_EQ(platform::urlOpener().opened().back(), "market://details?id=com.pex.kart_race");
}

TEST_F(MenusFlowTest, TheNewGamePopUpsMoreGamesOpensTheStoresDeveloperPage) {
    // The address and the platform are in place before the scene loads, since the pop-up shows its
    // more-games button only where a store page opens.
    platform::appConfig().set("moreGamesAndroid", "https://play.example/dev?id=Maker+One");
    platform::application().setPlatform(platform::RuntimePlatform::Android);
    platform::urlOpener().clearRecord();
    load();
    press(std::string(kMenu) + "/NewGames/BikeRush");
    EXPECT_TRUE(press("MenusUI/NewGamePopup/Panel/MoreGames").pressed);
    EXPECT_EQ(platform::urlOpener().opened(), std::vector<std::string>{"https://play.example/dev?id=Maker+One"});
    platform::application().setPlatform(platform::RuntimePlatform::Linux);
}

}  // namespace
