// The ads manager on the test ads: the no-ads preference, locations, callbacks and the sound.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "services/pex_ads_manager.h"
#include "services/services_fixture.h"

namespace {

using Location = PexAdsManager::PexCBLocation;
using Calls = std::vector<std::pair<std::string, std::string>>;

// Adds a headless audio system to the fixture, since showing an ad pauses the sound and closing it
// resumes it. The manager is not made in SetUp but by wake(), so that the placeholder test can run
// with no real manager in the scene. Ad time is simulated, and what was shown is read back from
// the test ad service.
class AdsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The ads hold and give back the sound: sound alone.
        audio =
            engine.addSystem(std::make_unique<platform::AudioSystem>(platform::openAudioDevice({.headless = true})));
    }
    PexAdsManager* wake() {
        PexAdsManager* m = make<PexAdsManager>("AdsManager");
        frames(2);  // first frame: banner, rewarded set-up and listener; then the ready notice
        return m;
    }
    // The returned callback keeps a reference to `calls`, so the list has to outlive every moment
    // at which the manager might still report.
    PexAdsManager::OnRewardedComplete recorder(Calls& calls) {
        return [&calls](std::string state, std::string tag) { calls.emplace_back(state, tag); };
    }
    platform::TestAds& ads = platform::testAds();
    platform::AudioSystem* audio = nullptr;
};

TEST_F(AdsManagerTest, NoAdsPreferenceStopsBannersAndInterstitialsButNotRewardedVideos) {
    PexAdsManager* manager = wake();
    EXPECT_TRUE(ads.bannerVisible()) << "the banner shows at the first frame";
    // Of the three values 0 alone lets ads through. The 7 shows that the preference is not merely
    // compared with 1.
    for (int preference : {0, 1, 7}) {
        SCOPED_TRACE(preference);
        // Clears the banner left from the first frame or the previous round; otherwise it would
        // look as if showBanner() had worked under a blocking preference.
        ads.hideBanner();
        platform::settings().setInt(PexAdsManager::noAdsString, preference);  // read on every call
        manager->showBanner();
        manager->ShowInterstitial(Location::OnFailure);
        manager->showCrossPromoInterstitial(Location::SelectionScene);
        EXPECT_EQ(ads.bannerVisible(), preference == 0);
        EXPECT_EQ(ads.currentCard(), preference == 0 ? "interstitial" : "");
        // Frees the screen, so that the card seen next can be the rewarded one.
        ads.closeInterstitial();

        Calls calls;
        manager->ShowRewardedVideo(recorder(calls));
        EXPECT_EQ(ads.currentCard(), "rewarded");
        seconds(platform::TestAds::kRewardSeconds + 0.1);
        EXPECT_EQ(calls, (Calls{{"incentivized_result_complete", "Pex_rewardedReceiveReward"}}));
    }
}

TEST_F(AdsManagerTest, LocationsReachTheServiceUnchanged) {
    PexAdsManager* manager = wake();
    // The history keeps the location's number, here 4, -1 and 14. None is passed on as -1 rather
    // than being dropped or replaced.
    for (Location location : {Location::OnFailure, Location::None, Location::onReward}) {
        manager->ShowInterstitial(location);
        ads.closeInterstitial();
    }
    std::vector<int> indices;
    for (const auto& shown : ads.history())
        if (shown.kind == "interstitial") indices.push_back(shown.sceneIndex);
    EXPECT_EQ(indices, (std::vector<int>{4, -1, 14}));
}

// The three outcomes share one list of calls. The final count of one therefore also proves that
// neither the skipped nor the failed video reported late.
TEST_F(AdsManagerTest, RewardedVideoReportsOnceWhenFinishedAndNeverWhenSkippedOrFailed) {
    PexAdsManager* manager = wake();
    Calls calls;
    manager->ShowRewardedVideo(recorder(calls));
    EXPECT_TRUE(audio->pausedFor(platform::AudioSystem::PauseReason::Advertisement)) << "the video holds the sound";
    ads.skipRewarded();
    seconds(6);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(audio->paused()) << "a skipped video gives the sound back";

    ads.setScriptedOutcome(platform::TestAds::Outcome::Failed);
    {
        platform::LogCapture log;
        manager->ShowRewardedVideo(recorder(calls));
        EXPECT_TRUE(log.contains("rewarded video service: error"));
    }
    // The scripted outcome stays in force until it is reset, and the last request needs a video
    // that can finish.
    ads.setScriptedOutcome(std::nullopt);
    EXPECT_TRUE(calls.empty());

    manager->ShowRewardedVideo(recorder(calls));
    seconds(10);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(audio->paused());
}

// The manager holds a single rewarded callback. The second request replaces it while the first
// video is still running, so the completion goes to the second caller and the first hears nothing.
TEST_F(AdsManagerTest, OnlyTheLatestRewardedCallbackIsTold) {
    PexAdsManager* manager = wake();
    Calls first, second;
    manager->ShowRewardedVideo(recorder(first));
    manager->ShowRewardedVideo(recorder(second));  // the first video is still up
    seconds(platform::TestAds::kRewardSeconds + 0.5);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdsManagerTest, InterstitialCallbackWaitsForTheNextNoticesAndStays) {
    PexAdsManager* manager = wake();
    Calls calls;
    // The explicit type picks the overload that stores a callback; the one taking a location is
    // what shows an ad.
    manager->ShowInterstitial(PexAdsManager::InterstitialCallBack(recorder(calls)));
    EXPECT_EQ(ads.currentCard(), "") << "storing the callback shows nothing";
    EXPECT_TRUE(calls.empty());
    // Two rounds without storing the callback again: it is kept after use, so each ad adds a
    // "show" and a "hide", four entries in all.
    for (int round = 0; round < 2; ++round) {
        manager->ShowInterstitial(Location::MainMenu);
        EXPECT_TRUE(audio->pausedFor(platform::AudioSystem::PauseReason::Advertisement));
        ads.closeInterstitial();
        EXPECT_FALSE(audio->paused());
    }
    EXPECT_EQ(calls, (Calls{{"show", "Pex_interstitialshown"},
                            {"hide", "Pex_interstitialdismissed"},
                            {"show", "Pex_interstitialshown"},
                            {"hide", "Pex_interstitialdismissed"}}));
}

TEST_F(AdsManagerTest, PlaceholderLogsAndShowsNothingButRewardedStillReachesTheService) {
    // wake() is not called, so instance() returns the placeholder. The availability query and the
    // interstitial request log one error each, which makes the two counted below, while the
    // rewarded request goes on to the service.
    PexAdsManager& placeholder = PexAdsManager::instance();
    ASSERT_FALSE(placeholder.isFromAwake);
    platform::LogCapture log;
    EXPECT_FALSE(placeholder.isRewardedAvailable());
    placeholder.ShowInterstitial(Location::MainMenu);
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("LOAD SPLASH SCREEN ADMANAGER NOT WORKING..."));
    EXPECT_EQ(ads.currentCard(), "");
    placeholder.ShowRewardedVideo([](std::string, std::string) {});
    ASSERT_FALSE(ads.history().empty());
    EXPECT_EQ(ads.history().back().kind, "rewarded");
}

TEST_F(AdsManagerTest, CallbacksOfAScreenGoWithItsScene) {
    PexAdsManager* manager = wake();
    Calls calls;
    manager->ShowRewardedVideo(recorder(calls));
    // The scene changes while the video is still up. Time then runs past the reward, so a callback
    // that had been kept would be called, although a screen's callback may refer to objects that
    // went with its scene.
    engine.scenes().createEmpty("Next");
    frames(1);
    seconds(platform::TestAds::kRewardSeconds + 0.5);
    EXPECT_TRUE(calls.empty()) << "the callback went with the scene that stored it";
    EXPECT_EQ(PexAdsManager::instance().isFromAwake, true) << "the manager itself survives";
}

}  // namespace
