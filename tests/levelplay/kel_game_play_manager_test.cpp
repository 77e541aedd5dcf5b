// The gameplay manager: countdown, start of play, completion, failure and cut-scenes.
#include "levelplay/gameplay_fixture.h"

#include "levelplay/rov_player_trigger_handler.h"
#include "state/kel_constants.h"

namespace {

using Sound = KelSoundManager::SoundName;

// The parameter is handed to build() as hudFirst, so the test runs once for each wake order.
class ManagerOrderTest : public GameplayFixture, public ::testing::WithParamInterface<bool> {};

// Whichever first frame runs first, the objective dialog holds the level still until OK.
TEST_P(ManagerOrderTest, ObjectiveHoldsTheCountdownUntilPlayStarts) {
    build(/*hudFirst=*/GetParam());
    // Ten seconds at normal speed would bring the countdown to 490; it stays at 500 because the
    // open dialog keeps the time scale at 0.
    seconds(10);
    EXPECT_EQ(manager->_timerCurrentValue, 500);
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    EXPECT_TRUE(objective->activeSelf());

    // The time scale and the two screens are checked straight after the call, with no frame
    // between, so OK has to take effect at once.
    hud->KelObjectiveControl_OnOKClicked();
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
    EXPECT_TRUE(mainUI->activeSelf());
    EXPECT_FALSE(objective->activeSelf());
    seconds(1.0);
    EXPECT_EQ(manager->_timerCurrentValue, 499) << "the first tick shows 499";
    EXPECT_EQ(hud->timerText(), "499");
}
INSTANTIATE_TEST_SUITE_P(BothWakeOrders, ManagerOrderTest, ::testing::Bool());

// The countdown starts at 500 and loses one a second: after 499 s it shows 1 and the level is
// still open, and the next tick takes it to 0 and ends the level within the same second.
TEST_F(GameplayFixture, TheFiveHundredthTickFailsTheLevel) {
    KelSessionManager::_selectedLvl = 2;
    build();
    startPlay();
    seconds(499.0);
    EXPECT_EQ(manager->_timerCurrentValue, 1);
    EXPECT_FALSE(failScreen->activeSelf());
    seconds(1.0);
    EXPECT_EQ(manager->_timerCurrentValue, 0);
    EXPECT_FALSE(manager->_timerFlag);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    // The whole list is compared, so a second request would fail the test too. A failure asks with
    // 4, a completion with 3.
    EXPECT_EQ(ads->interstitialRequests(), std::vector<int>{4});
    // Event names count levels from 1, so index 2 reports as level 3.
    EXPECT_EQ(analytics->sentEvents().back(), "level-3-failed");
    EXPECT_EQ(sound->requests().back(), int(Sound::GameOverSFX));
    EXPECT_FALSE(promo->iconsShown());
    seconds(5.0);
    EXPECT_EQ(manager->_timerCurrentValue, 0) << "the countdown ends with the failure";
}

// Index 1 is played instead of 0, so a start that took the first record regardless of the
// selection would be noticed. The checks cover the level object, the record, the poses from the
// markers, and the references handed to the follow camera, the switcher and the drive camera.
TEST_F(GameplayFixture, StartOfPlayPlacesTheLevelsCharacterAndVehicle) {
    KelSessionManager::_selectedLvl = 1;
    build();
    giveLevelCharacterAndVehicle(1, SwitchState::type::bike);
    startPlay();
    RovLevelParameters& record = *records[1];
    EXPECT_TRUE(levels[1]->activeInHierarchy());
    EXPECT_FALSE(levels[0]->activeInHierarchy());
    EXPECT_EQ(RovLevelParameters::instance.get(), &record);
    EXPECT_EQ(manager->_currentLevelScript.get(), &record);
    EXPECT_EQ(manager->_tpPlayer.get(), record._character.get());
    EXPECT_TRUE(record._character->activeInHierarchy());
    EXPECT_NEAR(record._character->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(record._character->transform().eulerDegrees().y, 90.0f, 1e-3f);
    EXPECT_NEAR(record._vehicle->transform().position().x, -3.0f, 1e-4f);
    EXPECT_EQ(follow->target.get(), record._character.get());
    EXPECT_EQ(switcher->pCharacter.get(), record._character.get());
    // The vehicle's kind picks the slot: a bike fills switcher->bike and leaves switcher->car
    // empty, as checked below.
    EXPECT_EQ(switcher->bike.get(), record._vehicle.get());
    EXPECT_EQ(driveCamera->target.get(), record._vehicle.get());
    EXPECT_FALSE(switcher->car);
    EXPECT_EQ(sound->requests().back(), int(Sound::GPMusic));
}

// SwitchState::type has a character value next to car and bike, so a vehicle can carry it. The
// start of play has to leave both slots empty then, not fall back to one of them.
TEST_F(GameplayFixture, AVehicleOfKindCharacterIsGivenToNeitherSlot) {
    build();
    giveLevelCharacterAndVehicle(0, SwitchState::type::character);
    startPlay();
    EXPECT_FALSE(switcher->car);
    EXPECT_FALSE(switcher->bike);
}

// One finished level and what it leaves behind. In the listed cases maxUnlockedAfter is the larger
// of maxUnlockedBefore and selected + 1: replaying index 2 with 5 unlocked gives max(5, 3) = 5,
// and index 26 with 26 unlocked gives 27.
struct CompletionCase {
    int selected;
    int maxUnlockedBefore;
    // Written to the store only when it is not 0, so 0 stands for a key that was never set. A 1
    // suppresses the prompt, while a 2 does not, as the case for index 26 shows.
    int hasRated;
    int maxUnlockedAfter;
    // True in the cases where the index is even and hasRated is not 1.
    bool ratePrompt;
};

class CompletionTest : public GameplayFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, UnlockRatingPromptAndReports) {
    const CompletionCase& c = GetParam();
    KelSessionManager::_selectedLvl = c.selected;
    platform::settings().setInt(KelConstants::kKEYMaxUnlockedLvl, c.maxUnlockedBefore);
    if (c.hasRated) platform::settings().setInt("HasRated", c.hasRated);
    build();
    // The cases select indices up to 26 while the fixture builds four levels. The added entries
    // all refer to level 0's object, and they have to be there before startPlay() looks up the
    // selected index.
    manager->_levelsParms.resize(27, manager->_levelsParms[0]);  // any record will do for the end
    startPlay();
    seconds(3.0);
    RovPlayerTriggerHandler::onPlayerRached.raise();
    // The dialog must still be closed 0.9 s after the event and open at 0.9 + 0.2 = 1.1 s, which
    // pins the delay to about one second.
    seconds(0.9);
    EXPECT_FALSE(completeScreen->activeSelf()) << "the dialog follows one second later";
    EXPECT_EQ(manager->_timerCurrentValue, 497) << "the countdown stopped at once";
    seconds(0.2);
    EXPECT_TRUE(completeScreen->activeSelf());
    EXPECT_FALSE(mainUI->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYMaxUnlockedLvl, 0), c.maxUnlockedAfter);
    EXPECT_EQ(KelSessionManager::_selectedLvl, c.selected + 1);
    EXPECT_EQ(rateScreen->activeSelf(), c.ratePrompt);
    // The round brackets build a list of one or two entries, each holding 3; braces would give a
    // list of two different numbers. The rating prompt accounts for the second request.
    EXPECT_EQ(ads->interstitialRequests(), std::vector<int>(c.ratePrompt ? 2 : 1, 3));
    std::string complete = "level-" + std::to_string(c.selected + 1) + "-complete";
    // The order matters: when the prompt appears, its event is sent before the completion event.
    std::vector<std::string> expected =
        c.ratePrompt ? std::vector<std::string>{"rateus-in-game", complete} : std::vector<std::string>{complete};
    EXPECT_EQ(levelEvents(), expected);
    EXPECT_EQ(sound->requests().back(), int(Sound::GameCmpltSFX));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionTest,
                         ::testing::Values(CompletionCase{0, 0, 0, 1, true},     // first level, first launch
                                           CompletionCase{3, 3, 0, 4, false},    // odd index: no prompt
                                           CompletionCase{2, 5, 0, 5, true},     // replaying changes nothing
                                           CompletionCase{4, 4, 1, 5, false},    // already rated
                                           CompletionCase{26, 26, 2, 27, true},  // last level stores 27
                                           CompletionCase{6, 6, 0, 7, true}));

TEST_F(GameplayFixture, TestSwitchReplacesTheSelectedLevel) {
    KelSessionManager::_selectedLvl = 0;
    build();
    // build() has already activated the manager, so it is switched off while the two test fields
    // change and on again before startPlay() runs the first frame.
    managerObject->setActive(false);
    manager->test = true;
    manager->testLevel = 3;
    managerObject->setActive(true);
    startPlay();
    // The switch overwrites the shared selection itself, from 0 to 3, so code that reads
    // _selectedLvl later sees the test level too.
    EXPECT_EQ(KelSessionManager::_selectedLvl, 3);
    EXPECT_TRUE(levels[3]->activeInHierarchy());
}

TEST_F(GameplayFixture, EndCutSceneAfterWalking) {
    build();
    platform::SceneObject* cutScene = engine.scenes().active()->createObject("CutScene", levels[0]);
    cutScene->setActive(false);
    records[0]->_haveCutScene = true;
    records[0]->_cutScene = cutScene;
    // This time replaces the usual one-second delay before the dialog: at 2.9 s the dialog is
    // still closed, and at 3.1 s it is open.
    records[0]->cutSceneTime = 3;
    startPlay();
    RovPlayerTriggerHandler::onPlayerRached.raise();
    // The switch to the cut-scene happens inside raise(), since no frame runs before these checks.
    EXPECT_FALSE(hudObject->activeSelf());
    EXPECT_FALSE(mainCamera->enabled()) << "the cut-scene's own camera takes over";
    EXPECT_TRUE(cutScene->activeInHierarchy());
    seconds(2.9);
    EXPECT_FALSE(completeScreen->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(hudObject->activeSelf());
    EXPECT_TRUE(completeScreen->activeSelf());
    EXPECT_TRUE(cutScene->activeInHierarchy()) << "the cut-scene stays under the dialog";
    EXPECT_FALSE(mainCamera->enabled());
}

TEST_F(GameplayFixture, MidLevelCutSceneStopsAndResumesTheCountdown) {
    build();
    platform::SceneObject* cutScene = engine.scenes().active()->createObject("MidCutScene", levels[0]);
    cutScene->setActive(false);
    records[0]->_intermediateCutScene = cutScene;
    records[0]->_intermediateCutSceneTime = 4;
    startPlay();
    // Ten ticks fit into 10.5 s, so the countdown stands at 500 - 10 = 490 when the cut-scene
    // begins.
    seconds(10.5);
    EXPECT_EQ(manager->_timerCurrentValue, 490);
    RovPlayerTriggerHandler::onIntermediateCutScene.raise();
    // The mid-level cut-scene stops the follow script and hides the HUD. Unlike the end cut-scene,
    // it has to give control back, so the checks after its 4 s look for the HUD and a running
    // countdown.
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(hudObject->activeSelf());
    EXPECT_TRUE(cutScene->activeInHierarchy());
    seconds(4.0);
    EXPECT_EQ(manager->_timerCurrentValue, 490) << "no second counts while it plays";
    EXPECT_FALSE(cutScene->activeInHierarchy());
    EXPECT_TRUE(hudObject->activeSelf());
    EXPECT_TRUE(manager->_timerFlag);
    // A little over a second brings one tick, from 490 to 489; the 489 s after that use up the
    // rest and fail the level.
    seconds(1.05);
    EXPECT_EQ(manager->_timerCurrentValue, 489);
    seconds(489.0);
    EXPECT_TRUE(failScreen->activeSelf()) << "the level can still fail on time afterwards";
}

// With no cut-scene there is no end of one to restart the countdown, so it stays at 500 - 2 = 498
// for the ten seconds that follow, while the HUD and the follow camera carry on.
TEST_F(GameplayFixture, MidLevelVolumeWithoutACutSceneOnlyStopsTheCountdown) {
    build();
    startPlay();
    seconds(2.0);
    RovPlayerTriggerHandler::onIntermediateCutScene.raise();
    seconds(10.0);
    EXPECT_EQ(manager->_timerCurrentValue, 498);
    EXPECT_TRUE(hudObject->activeSelf());
    EXPECT_TRUE(follow->enabled());
}

TEST_F(GameplayFixture, ReachingTheDestinationAtTheLastSecondCannotFail) {
    build();
    startPlay();
    // At 499.5 s the countdown shows 1 and the failing tick is half a second away. The complete
    // dialog is due only about a second after the event, near 500.5 s, so the countdown has to
    // stop on arrival and not when the dialog opens.
    seconds(499.5);
    RovCarTriggerHandler::onCarReached.raise();
    seconds(2.0);
    EXPECT_TRUE(completeScreen->activeSelf());
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_EQ(manager->_timerCurrentValue, 1);
}

// Once a destination or a failure has decided the level, later reports change nothing: no second
// completion (next level unlocked unplayed, more interstitials) and never both dialogs.
struct EndReportsCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it may hold
    // no spaces or punctuation and has to be unique.
    const char* name;
    std::vector<std::string> reports;  // "walk", "car" or "fail", 0.4 s apart
    // Follows from the first report: true after a destination, false after a failure.
    bool completes;
};

class LevelEndsOnceTest : public GameplayFixture, public ::testing::WithParamInterface<EndReportsCase> {};

TEST_P(LevelEndsOnceTest, LaterReportsAreIgnored) {
    const EndReportsCase& c = GetParam();
    KelSessionManager::_selectedLvl = 1;
    // Both values start at 1, so one completion makes them 2, and a second one would move the
    // selection on to 3.
    platform::settings().setInt(KelConstants::kKEYMaxUnlockedLvl, 1);
    build();
    startPlay();
    seconds(3.0);
    for (const std::string& report : c.reports) {
        if (report == "walk") RovPlayerTriggerHandler::onPlayerRached.raise();
        if (report == "car") RovCarTriggerHandler::onCarReached.raise();
        if (report == "fail") manager->TimeOverGameOver();
        // Three reports fall at 0, 0.4 and 0.8 s, all inside the one-second delay before the
        // complete dialog.
        seconds(0.4);
    }
    // An ending leaves the time scale at 0, where a second ending still waiting for its delay
    // could go unnoticed; five seconds at normal speed give it time to show.
    engine.clock().setTimeScale(1);  // time running again, as after any dialog
    seconds(5.0);
    EXPECT_EQ(completeScreen->activeSelf(), c.completes);
    EXPECT_EQ(failScreen->activeSelf(), !c.completes);
    EXPECT_EQ(KelSessionManager::_selectedLvl, c.completes ? 2 : 1);
    EXPECT_EQ(platform::settings().getInt(KelConstants::kKEYMaxUnlockedLvl, 0), c.completes ? 2 : 1);
    // Index 1 is odd, so no rating prompt adds a request or an event of its own, and one of each
    // means that the level ended once.
    EXPECT_EQ(ads->interstitialRequests().size(), 1u);
    EXPECT_EQ(levelEvents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelEndsOnceTest,
    ::testing::Values(EndReportsCase{"SecondDestinationDuringTheEnding", {"walk", "car", "walk"}, true},
                      EndReportsCase{"AccidentFailureDuringTheEnding", {"car", "fail"}, true},
                      EndReportsCase{"DestinationAfterTheFailure", {"fail", "walk", "car"}, false},
                      EndReportsCase{"SecondFailure", {"fail", "fail"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
