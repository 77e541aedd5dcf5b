// What the HUD does with each dialog button of the shipped "Gameplay" scene, pressed through the UI:
// the scene it loads, the level it leaves selected, the interstitial it asks for; the parking
// meter; the pause on leaving the game.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/engine/app_pause.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/system/url_opener.h"
#include "platform/ui/ui.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"
#include "support/frame_time.h"
#include "support/frames.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

using platform::SceneObject;

// Runs the HUD for real and reads its decisions from what it leaves behind: the active scene, the
// selected level, the clock, and the request lists kept by the ads, analytics, sound and URL
// services. play() gets past the objective, press() clicks a widget and runs a frame, and
// sceneAfterLoad() waits for a load to finish. The app-pause flag, selected level and settings are
// shared by the process, so TearDown resets them.
class HudActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
        // The opener's record outlives a test, and one test compares the whole list, so it has to
        // start empty.
        platform::urlOpener().clearRecord();
    }
    void TearDown() override {
        // A test may end with the app still marked as away, as the last one here does. Without
        // this reset the next level would start paused.
        platform::setAppPaused(false);
        KelSessionManager::_selectedLvl = 0;
        platform::settings().close();
    }
    // The level's objective confirmed: play runs.
    void play(int level) {
        KelSessionManager::_selectedLvl = level;
        ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
        frames(2);
        press("HUD/ObjectiveScreen/Panel/OK");
    }
    void frames(int n) { runFrames(engine, n); }
    SceneObject& find(const std::string& path) { return findObject(engine, path); }
    bool active(const std::string& path) { return find(path).activeInHierarchy(); }
    // The extra frame lets the HUD carry out what the press began before the test looks at the
    // result.
    void press(const std::string& path) {
        pressWidgetChecked(engine, *ui, path);
        frames(1);
    }
    // Frames until the load the press began is done; the name of the scene then running.
    std::string sceneAfterLoad() {
        // Bounded to 30 frames, so a load that never finishes shows up as a wrong scene name and
        // not as a hang.
        for (int i = 0; i < 30 && engine.scenes().loadPending(); ++i) frames(1);
        return engine.scenes().active()->name();
    }
    // Only the latest request counts, since earlier presses may have asked for one too: opening
    // the pause dialog already does. -99 marks an empty list.
    int lastInterstitial() {
        const std::vector<int>& asked = PexAdsManager::instance().interstitialRequests();
        return asked.empty() ? -99 : asked.back();
    }
    double timeScale() { return engine.clock().timeScale(); }
    // The window pixels a laid-out widget covers (min corner, max corner).
    std::pair<glm::vec2, glm::vec2> screenRect(const platform::UiNode& node) {
        // Mapping to the window may turn an axis round, so the corners are sorted again per axis.
        // Mapped corners (10, 500) and (110, 460) give min (10, 460) and max (110, 500).
        glm::vec2 a = node.canvas->canvasToScreen(node.toCanvas.apply(node.min));
        glm::vec2 b = node.canvas->canvasToScreen(node.toCanvas.apply(node.max));
        return {glm::min(a, b), glm::max(a, b)};
    }
    // The walk starts at the object itself, so a panel counts as within itself. Running out of
    // parents, or starting from null, gives false.
    static bool within(const platform::SceneObject* o, const platform::SceneObject* ancestor) {
        for (; o; o = o->parent())
            if (o == ancestor) return true;
        return false;
    }
    // Every shown button outside the promotion icon's own panel lies clear of the icon.
    void expectEveryButtonClearOfTheIcon() {
        CrossPromoClientController& promo = CrossPromoClientController::Instance();
        // With the icon hidden there would be nothing to keep clear of, and the check would prove
        // nothing.
        ASSERT_TRUE(promo.iconVisible());
        // Laid out afresh because the rectangles must match the widgets shown now, not those of an
        // earlier state.
        ui->layout();
        const platform::UiLayout& layout = ui->lastLayout();
        int iconIndex = layout.find(&promo._crossPromoBtn->object());
        // A negative index means that the icon is not in the layout; stopping here keeps it from
        // being cast to a huge array index.
        ASSERT_GE(iconIndex, 0);
        auto [iconMin, iconMax] = screenRect(layout.nodes()[std::size_t(iconIndex)]);
        const platform::SceneObject* panel = promo._crossPromoPannel.get();
        int checked = 0;
        for (const platform::UiNode& node : layout.nodes()) {
            // The promotion panel is skipped because the icon would otherwise be found to overlap
            // itself.
            if (!node.button || !node.hittable || within(node.object, panel)) continue;
            auto [min, max] = screenRect(node);
            // Two rectangles overlap only if they do so on both axes. The comparisons are strict,
            // so touching edges are fine: an icon ending at x = 100 and a button beginning at x =
            // 100 do not overlap.
            bool overlaps = min.x < iconMax.x && iconMin.x < max.x && min.y < iconMax.y && iconMin.y < max.y;
            EXPECT_FALSE(overlaps) << node.object->path() << " lies under the promotion icon";
            ++checked;
        }
        // Guards against passing merely because the filters above skipped every node.
        EXPECT_GT(checked, 0);
    }

    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
};

TEST_F(HudActionsTest, ThePromotionIconLeavesEveryButtonFreeInEveryStateItShowsIn) {
    KelSessionManager::_selectedLvl = 2;
    ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
    frames(2);
    CrossPromoClientController& promo = CrossPromoClientController::Instance();
    ASSERT_FALSE(promo.isPlaceholder());
    // The feed's list as it arrives in a run with a server: the icon is shown from then on.
    std::vector<AppDetails> games{{"https://store.example/details?id=com.other.one", "icon:one"}};
    // The list is handed straight to the routine, so no server is needed. The frame after it lets
    // the routine run before the icon is looked for.
    promo.startRoutine("poulateButtonData", promo.poulateButtonData(games, 1, "https://store.example/details?id="));
    frames(1);
    {
        SCOPED_TRACE("objective");
        expectEveryButtonClearOfTheIcon();
    }
    press("HUD/ObjectiveScreen/Panel/OK");
    {
        SCOPED_TRACE("playing");
        expectEveryButtonClearOfTheIcon();
    }
    // The icon must give way to the pause dialog and come back after Resume, where the clearance
    // is measured again.
    press("HUD/MainUI/PauseButton");
    EXPECT_FALSE(promo.iconVisible());
    press("HUD/PauseScreen/Panel/Resume");
    {
        SCOPED_TRACE("resumed");
        expectEveryButtonClearOfTheIcon();
    }
    // Counted before the press, because the test asks only whether this press opened a page. An
    // icon lying over the objectives button would take the press and open one.
    const std::size_t opened = platform::urlOpener().opened().size();
    press("HUD/MainUI/ObjectivesButton");
    EXPECT_TRUE(active("HUD/ObjectivesBtnScreen")) << "the objectives button answers, not the icon";
    EXPECT_EQ(platform::urlOpener().opened().size(), opened) << "no store page opened";
}

TEST_F(HudActionsTest, LevelCompleteButtonsLoadTheRightSceneWithTheRightLevel) {
    struct Case {
        const char* button;
        int selectedWhenComplete;  // the gameplay manager has already moved it on by one
        const char* scene;
        int selectedAfter;
    };
    const int kCount = KelConstants::TOTAL_LEVELS;
    // At 5, Replay steps back to 4, the level just finished, while Next loads 5 as it stands and
    // MainMenu leaves it alone. At the level count, Replay steps back to the last level and Next
    // wraps to 0.
    const Case cases[] = {
        {"Replay", 5, "Gameplay", 4}, {"MainMenu", 5, "Menus", 5},    {"Next", 5, "Gameplay", 5},
        // Past the last level (selected index = the level count): Next goes back to the menu.
        {"Next", kCount, "Menus", 0}, {"Replay", kCount, "Gameplay", kCount - 1}, {"MainMenu", kCount, "Menus", kCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.selectedWhenComplete));
        play(4);
        // These lines imitate a finished level: clock stopped, main UI hidden, dialog shown. The
        // selected level is overwritten only after play(), since the gameplay manager moves it on
        // while the scene is already running.
        engine.clock().setTimeScale(0);
        find("HUD/MainUI").setActive(false);
        find("HUD/LevelCompleteScreen").setActive(true);
        KelSessionManager::_selectedLvl = c.selectedWhenComplete;
        frames(1);
        press("HUD/LevelCompleteScreen/Panel/" + std::string(c.button));
        // Checked before waiting for the load, because the overlay belongs to the scene about to
        // be replaced.
        EXPECT_TRUE(active("HUD/LoadingScreen")) << "the loading overlay stays up until the next scene";
        EXPECT_EQ(lastInterstitial(), int(PexAdsManager::PexCBLocation::OnSuccess));
        EXPECT_EQ(sceneAfterLoad(), c.scene);
        EXPECT_EQ(KelSessionManager::_selectedLvl, c.selectedAfter);
    }
}

TEST_F(HudActionsTest, PauseAndFailButtonsByTag) {
    struct Case {
        const char* screen;
        const char* button;
        const char* tag;    // written over the button's own: any other number acts as the last row says
        const char* scene;  // "" stays in play
        PexAdsManager::PexCBLocation interstitial;
    };
    using L = PexAdsManager::PexCBLocation;
    // Tag 5 on the pause screen still resumes and tag 2 on the fail screen still goes to the menu,
    // which shows that unlisted numbers fall to the last choice and are not ignored.
    const Case cases[] = {
        {"PauseScreen", "Restart", "0", "Gameplay", L::Gameplay},
        {"PauseScreen", "MainMenu", "1", "Menus", L::MainMenu},
        {"PauseScreen", "Resume", "5", "", L::Gameplay},  // the pause button's own interstitial
        {"LevelFailScreen", "Retry", "0", "Gameplay", L::OnFailure},
        {"LevelFailScreen", "MainMenu", "1", "Menus", L::OnFailure},
        {"LevelFailScreen", "MainMenu", "2", "Menus", L::OnFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + "/" + c.button + " tag " + c.tag);
        play(2);
        const std::string panel = std::string("HUD/") + c.screen + "/Panel/";
        // The pause dialog is opened by its own button so that the clock stop and the interstitial
        // come with it; the fail dialog is simply switched on.
        if (std::string(c.screen) == "PauseScreen") {
            press("HUD/MainUI/PauseButton");
            EXPECT_EQ(timeScale(), 0.0);
        } else {
            find(std::string("HUD/") + c.screen).setActive(true);
            frames(1);
        }
        // Written after the dialog is open and before the press, so the HUD must be reading the
        // tag at the moment of the click.
        find(panel + c.button).setTag(c.tag);
        press(panel + c.button);
        EXPECT_EQ(lastInterstitial(), int(c.interstitial));
        // An empty name begins with the terminating zero, which makes this false for the row that
        // stays in play.
        if (*c.scene) {
            EXPECT_TRUE(active("HUD/LoadingScreen"));
            EXPECT_EQ(sceneAfterLoad(), c.scene);
            // Retry and Restart do not step the level back as Replay does: a level that was not
            // completed has not moved the index on.
            EXPECT_EQ(KelSessionManager::_selectedLvl, 2) << "the level stays selected";
        } else {
            EXPECT_FALSE(active("HUD/PauseScreen"));
            EXPECT_EQ(timeScale(), 1.0);
        }
    }
}

// Covers the four kinds of tag in turn: 0 declines and closes, 1 opens the store page and closes,
// another number leaves the dialog open, and text is logged.
TEST_F(HudActionsTest, RateUsButtonsAndATagThatIsNoNumber) {
    play(0);
    SceneObject& rate = find("HUD/RateUsScreen");
    auto open = [&] {
        rate.setActive(true);
        frames(1);
    };
    open();
    press("HUD/RateUsScreen/Panel/NotNow");
    EXPECT_FALSE(rate.activeSelf());
    open();
    press("HUD/RateUsScreen/Panel/Rate");
    EXPECT_FALSE(rate.activeSelf());
    // Comparing the whole list also proves that NotNow opened nothing, since SetUp emptied the
    // record.
    EXPECT_EQ(platform::urlOpener().opened(), std::vector<std::string>{"market://details?id=com.pex.mallday"});
    // The fallback 0 differs from the expected value, so a preference that was never stored fails
    // the check.
    EXPECT_EQ(platform::settings().getInt("ratepref", 0), 20);
    const std::vector<std::string>& sent = PexAnalyticsManager::instance().sentEvents();
    // Starting the level may have sent events of its own, so only the last two are compared. Fewer
    // than two would make size() - 2 wrap round, hence the fatal check.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2],
              PexAnalyticsManager::eventName(PexAnalyticsManager::PexAnalyticsEvent::RateUsNo, 0));
    EXPECT_EQ(sent.back(), PexAnalyticsManager::eventName(PexAnalyticsManager::PexAnalyticsEvent::RateUsYes, 0));

    open();
    find("HUD/RateUsScreen/Panel/Rate").setTag("2");
    press("HUD/RateUsScreen/Panel/Rate");
    // The dialog stays up after this press, which is why the next one needs no open() first.
    EXPECT_TRUE(rate.activeSelf()) << "tag 2 does nothing but the click";

    platform::LogCapture log;
    find("HUD/RateUsScreen/Panel/Rate").setTag("rate");
    press("HUD/RateUsScreen/Panel/Rate");
    EXPECT_TRUE(rate.activeSelf());
    EXPECT_TRUE(log.contains("has the tag 'rate', not a number")) << "a scene mistake is logged, not acted on";
}

TEST_F(HudActionsTest, ParkingMeterFillsPerDrawnFrameEvenWhilePausedAndEmptiesAtOnce) {
    play(3);
    SceneObject& meter = find("HUD/MainUI/ParkingImage");
    frames(5);
    EXPECT_FALSE(meter.activeSelf()) << "no vehicle handler: the meter is not touched";
    // The meter follows a vehicle handler in the running scene, so adding one with its flag
    // already set is enough to start it.
    RovCarTriggerHandler* vehicle =
        engine.scenes().active()->createObject("Taxi")->addComponent<RovCarTriggerHandler>();
    vehicle->parkingFlag = true;
    frames(30);
    auto fill = [&] { return meter.getComponent<platform::UiImage>()->fillAmount(); };
    EXPECT_TRUE(meter.activeSelf());
    // Thirty frames at 0.01 each give 0.30; the tolerance of 0.011 allows for one frame more or
    // less.
    EXPECT_NEAR(fill(), 0.30f, 0.011f);
    press("HUD/MainUI/PauseButton");
    // Uncapped, these frames would take the fill from 0.30 past 1.3. The clock scale is 0
    // meanwhile, so the growth must count frames and not scaled time.
    frames(100);
    EXPECT_FLOAT_EQ(fill(), 1.0f) << "grows while paused and stops full";
    vehicle->parkingFlag = false;
    // One frame is enough to hide and empty the meter, although the game is still paused.
    frames(1);
    EXPECT_FALSE(meter.activeSelf());
    EXPECT_FLOAT_EQ(fill(), 0.0f);
}

TEST_F(HudActionsTest, LeavingTheGameOpensThePauseOnlyDuringPlay) {
    KelSessionManager::_selectedLvl = 1;
    ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
    frames(2);
    platform::setAppPaused(true);
    frames(1);
    EXPECT_FALSE(active("HUD/PauseScreen")) << "the objective dialog already holds the game";
    // The app returns before OK is pressed, because a level begun while away would start paused,
    // as the next test shows.
    platform::setAppPaused(false);
    press("HUD/ObjectiveScreen/Panel/OK");
    ASSERT_TRUE(KelSoundManager::instance_);
    // Both counts are taken after the OK press, so whatever that press requested is not blamed on
    // leaving the game.
    const std::size_t requests = KelSoundManager::instance_->requests().size();
    const std::size_t interstitials = PexAdsManager::instance().interstitialRequests().size();
    platform::setAppPaused(true);
    frames(1);
    EXPECT_TRUE(active("HUD/PauseScreen"));
    // The pause button opens the same dialog but asks for an interstitial; being sent away must
    // open it without one.
    EXPECT_EQ(PexAdsManager::instance().interstitialRequests().size(), interstitials) << "no ad nobody asked for";
    EXPECT_EQ(KelSoundManager::instance_->requests().size(), requests) << "no click for a press nobody made";
    EXPECT_EQ(timeScale(), 0.0);
    // Sound is paused under its own reason, apart from the clock, so coming back can lift it while
    // the pause dialog keeps the clock at 0.
    EXPECT_TRUE(engine.system<platform::AudioSystem>()->pausedFor(platform::AudioSystem::PauseReason::AppFocus));
    platform::setAppPaused(false);
    frames(1);
    EXPECT_TRUE(active("HUD/PauseScreen")) << "coming back, the player chooses when to go on";
    EXPECT_FALSE(engine.system<platform::AudioSystem>()->paused()) << "the sound comes back";
    EXPECT_EQ(timeScale(), 0.0);
}

TEST_F(HudActionsTest, ALevelStartedWhileAwayStartsPaused) {
    KelSessionManager::_selectedLvl = 1;
    ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
    frames(2);
    platform::setAppPaused(true);  // a browser tab held upright before the level began, say
    frames(1);
    // The app is already away before play begins, so the pause must come from checking that state
    // and not only from the moment of leaving.
    press("HUD/ObjectiveScreen/Panel/OK");
    frames(1);
    EXPECT_TRUE(active("HUD/PauseScreen"));
    EXPECT_EQ(timeScale(), 0.0);
}

}  // namespace
