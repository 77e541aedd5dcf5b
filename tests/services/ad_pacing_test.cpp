// The test ad service's pacing, through the ads manager as the game asks: a gap between two
// interstitials, a quiet session start, none before a level has ended, none around leaving the
// window, none over a quiet screen; the rules read from the build's settings.
#include <string>
#include <vector>

#include "platform/engine/app_pause.h"
#include "platform/system/app_config.h"
#include "services/pex_ads_manager.h"
#include "services/services_fixture.h"

namespace {

using Location = PexAdsManager::PexCBLocation;

class AdPacingTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ads.setScriptedOutcome(platform::TestAds::Outcome::Completed);
        platform::PacingRules rules;
        rules.quietScreens = {"Settings"};
        ads.setPacing(rules);
        manager = make<PexAdsManager>("AdsManager");
        settingsScreen = scene->createObject("Settings");
        settingsScreen->setActive(false);
        frames(2);
    }
    void TearDown() override {
        platform::setAppPaused(false);
        ServicesFixture::TearDown();
    }
    // Asks at `location` and lets the service decide at the next frame; returns its outcome.
    std::string ask(Location location) {
        manager->ShowInterstitial(location);
        frames(1);
        return ads.history().back().outcome;
    }
    platform::TestAds& ads = platform::testAds();
    PexAdsManager* manager = nullptr;
    platform::SceneObject* settingsScreen = nullptr;
};

TEST_F(AdPacingTest, ASessionShowsOnlyWhatThePacingAllows) {
    struct Step {
        double wait;  // seconds of play before the request
        Location at;
        const char* outcome;
        const char* why;
    };
    const std::vector<Step> session = {
        {1, Location::MainMenu, "paced", "the first minute of a session is quiet"},
        {65, Location::MainMenu, "paced", "no level has ended yet"},
        {1, Location::OnSuccess, "completed", "a level has ended and the first minute is over"},
        {1, Location::MainMenu, "paced", "less than 120 s since the last"},
        {60, Location::Gameplay, "paced", "still less than 120 s"},
        {60, Location::OnFailure, "completed", "120 s after the last one"},
        {10, Location::OnSuccess, "paced", "again too soon"},
    };
    for (const Step& s : session) {
        seconds(s.wait);
        EXPECT_EQ(ask(s.at), s.outcome) << s.why;
    }
    int shown = 0;
    for (const auto& entry : ads.history()) shown += entry.kind == "interstitial" && entry.outcome == "completed";
    EXPECT_EQ(shown, 2);
}

TEST_F(AdPacingTest, NoneAroundLeavingTheWindowNorOverAQuietScreen) {
    seconds(61);
    ASSERT_EQ(ask(Location::OnFailure), "completed");
    seconds(130);

    platform::setAppPaused(true);  // leaving the window asks for one (the pause dialog's place)
    EXPECT_EQ(ask(Location::Gameplay), "paced");
    seconds(10);
    EXPECT_EQ(ask(Location::Gameplay), "paced") << "still away";
    platform::setAppPaused(false);
    EXPECT_EQ(ask(Location::Gameplay), "paced") << "just came back";

    seconds(6);
    // The settings press asks first and opens its screen in the same press.
    manager->ShowInterstitial(Location::MainMenu);
    settingsScreen->setActive(true);
    frames(1);
    EXPECT_EQ(ads.history().back().outcome, "paced");
    EXPECT_EQ(ads.currentCard(), "");
    settingsScreen->setActive(false);
    EXPECT_EQ(ask(Location::MainMenu), "completed") << "the same place with no quiet screen up";
}

TEST_F(AdPacingTest, APacedRequestIsAnsweredAsAFailureAndHoldsNoSound) {
    std::vector<std::string> errors;
    platform::adMediation().interstitialFailed.subscribe(
        this, [&errors](const std::string&, const std::string& error) { errors.push_back(error); });
    EXPECT_EQ(ask(Location::OnSuccess), "paced");
    platform::adMediation().interstitialFailed.unsubscribeAll(this);
    EXPECT_EQ(errors, std::vector<std::string>{"paced"});
    EXPECT_EQ(ads.currentCard(), "");
}

TEST(AdPacingRules, ReadFromTheSettingsWithDefaultsForBadValues) {
    platform::AppConfig config;
    platform::PacingRules defaults = platform::PacingRules::fromConfig(config);
    EXPECT_TRUE(defaults.enabled);
    EXPECT_EQ(defaults.minGapSeconds, 120.0);
    EXPECT_EQ(defaults.sessionGraceSeconds, 60.0);
    EXPECT_EQ(defaults.levelEndIndices, (std::vector<int>{3, 4}));

    config.set("adPacing", "off");
    config.set("adPacingMinGapSeconds", "90");
    config.set("adPacingSessionGraceSeconds", "soon");
    config.set("adPacingFocusQuietSeconds", "-3");
    config.set("adPacingLevelEndIndices", "3, x, 4");
    config.set("adPacingQuietScreens", " A/Settings , B/Exit ,");
    platform::PacingRules read = platform::PacingRules::fromConfig(config);
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.minGapSeconds, 90.0);
    EXPECT_EQ(read.sessionGraceSeconds, 60.0);
    EXPECT_EQ(read.focusQuietSeconds, 5.0);
    EXPECT_EQ(read.levelEndIndices, (std::vector<int>{3, 4}));
    EXPECT_EQ(read.quietScreens, (std::vector<std::string>{"A/Settings", "B/Exit"}));
}

}  // namespace
