// The ads manager's operations and the ad services' notifications.
#include "services/pex_ads_manager.h"

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/scene/surviving_instance.h"
#include "platform/store/store.h"

namespace {

// The engine's listener pause for ads: sound plays again only when no other reason holds it.
void pauseAudio(bool paused) {
    // Without an audio system there is nothing to pause, and the notice is still passed on to the
    // callback.
    if (auto* audio = platform::AudioSystem::current())
        audio->setPaused(platform::AudioSystem::PauseReason::Advertisement, paused);
}

}  // namespace

// The placeholder never wakes, so its isFromAwake stays false and the calls that test it log an
// error. Fetch the manager anew for each use: a reference kept from before the manager woke would
// still point to the placeholder.
PexAdsManager& PexAdsManager::instance() {
    static PexAdsManager placeholder;
    return instance_ ? *instance_ : placeholder;
}

void PexAdsManager::onWake() {
    // A copy that loses the claim leaves with isFromAwake still false, which keeps onEnable and
    // onFirstFrame from subscribing it or starting the services a second time.
    if (!platform::claimSurvivingInstance(instance_, *this)) return;
    isFromAwake = true;
    // A callback stored by a screen points into that screen's scene: when the scene goes, the
    // callback goes with it, so a late notification never reaches a screen that no longer exists.
    platform::Scenes& scenes = object().scene()->scenes();
    // The listener captures no manager pointer; it looks up instance_ when a scene leaves, so it
    // can outlive this object. The empty first function means that the other kind of scene notice
    // is ignored.
    scenes.addSceneListener([](platform::Scene&) {},
                            [&scenes](platform::Scene& leaving) {
                                // Only the departure of the active scene drops the callbacks.
                                // Another scene leaving beside it must not cancel a callback that
                                // the active screen still waits for.
                                if (!instance_ || &leaving != scenes.active()) return;
                                instance_->tmpOnRewardedComplete = nullptr;
                                instance_->tmpOnInterstitialCallBack = nullptr;
                            });
}

// Relies on onWake having settled isFromAwake. Each subscription made here has its counterpart in
// onDisable, so a new notice must be added to both.
void PexAdsManager::onEnable() {
    if (!isFromAwake) return;  // a copy on its way out
    auto& mediation = platform::adMediation();
    mediation.rewardedVideoCompleted.subscribe(this, &PexAdsManager::OnRewardedVideoAdCompletedEvent);
    mediation.rewardedVideoShown.subscribe(this, &PexAdsManager::OnRewardedVideoAdShownEvent);
    // Interstitial notices come from the same service: they pause the sound and tell the callback.
    mediation.interstitialShown.subscribe(this, &PexAdsManager::OnInterstitialShownEvent);
    mediation.interstitialDismissed.subscribe(this, &PexAdsManager::OnInterstitialDismissedEvent);
    mediation.interstitialFailed.subscribe(this, &PexAdsManager::OnInterstitialFailedEvent);
}

// Each pair of object and method must match the one given in onEnable, since that pair is what
// names the subscription to remove.
void PexAdsManager::onDisable() {
    auto& mediation = platform::adMediation();
    mediation.rewardedVideoCompleted.unsubscribe(this, &PexAdsManager::OnRewardedVideoAdCompletedEvent);
    mediation.rewardedVideoShown.unsubscribe(this, &PexAdsManager::OnRewardedVideoAdShownEvent);
    mediation.interstitialShown.unsubscribe(this, &PexAdsManager::OnInterstitialShownEvent);
    mediation.interstitialDismissed.unsubscribe(this, &PexAdsManager::OnInterstitialDismissedEvent);
    mediation.interstitialFailed.unsubscribe(this, &PexAdsManager::OnInterstitialFailedEvent);
}

void PexAdsManager::onFirstFrame() {
    if (!isFromAwake) return;
    // The mediation service is initialized before a banner or a video is asked of it.
    platform::adMediation().initialize(true);
    showBanner();
    platform::adMediation().loadRewardedVideo(0);
    // The identifier and the test mode are read once here, so both fields must be filled before
    // the first frame; changing them later does not reach the service.
    platform::rewardedVideos().initialize(REWARDED_ID_ANDROID, RewardedTestMode);
    platform::rewardedVideos().setListener(this);
}

void PexAdsManager::onDestroy() {
    // The service must not call a manager that is gone.
    if (platform::rewardedVideos().listener() == this) platform::rewardedVideos().setListener(nullptr);
}

// True means that ads may be shown: the stored value is 0 or absent. Any other value, such as 1,
// turns banners and interstitials off. Callers use the result as permission, whatever the name
// suggests.
bool PexAdsManager::checkInappNoAds() const { return platform::settings().getInt(noAdsString, 0) == 0; }

// Both a test and a report: each call on a manager that has not woken logs the error again, and
// the result tells the caller whether to go on.
bool PexAdsManager::checkAndLogError() const {
    if (!isFromAwake) platform::logError("LOAD SPLASH SCREEN ADMANAGER NOT WORKING...");
    return isFromAwake;
}

void PexAdsManager::showBanner() {
    if (checkInappNoAds()) platform::adMediation().showBanner(0);
}

void PexAdsManager::hideBanner() { platform::adMediation().hideBanner(); }

void PexAdsManager::RequestInterstitial() {
    if (checkInappNoAds()) checkAndLogError();
}

// The shared last step of the interstitial calls. The location is recorded first and then sent as
// the same number, so StoreScene is stored and requested as 6. The entry is made whatever the
// service does with the request.
void PexAdsManager::showInterstitialAt(PexCBLocation location) {
    interstitialRequests_.push_back(int(location));
    platform::adMediation().showInterstitial(int(location));
}

void PexAdsManager::ShowInterstitial(PexCBLocation pexCBLocation) {
    // The order matters: when ads are turned off, the second test is not run and no error is
    // logged.
    if (checkInappNoAds() && checkAndLogError()) showInterstitialAt(pexCBLocation);
}

void PexAdsManager::ShowInterstitial(InterstitialCallBack onInterstitialCallback) {
    // Replaces the callback stored before. It is kept after a notice, so one callback hears both
    // the shown and the dismissed notice, and those of later interstitials too.
    if (checkInappNoAds() && checkAndLogError()) tmpOnInterstitialCallBack = std::move(onInterstitialCallback);
}

void PexAdsManager::showCrossPromoInterstitial(PexCBLocation pexCBLocation) {
    if (!checkInappNoAds()) return;
    // The check here only decides which message is logged; the request below goes out in both
    // cases.
    if (checkAndLogError()) platform::logInfo("PexAdsManager: showCrossPromoInterstitial()");
    showInterstitialAt(pexCBLocation);
}

void PexAdsManager::RequestRewardedVideo() { checkAndLogError(); }

// The stored no-ads setting is not consulted, so rewarded videos remain available to players for
// whom banners and interstitials are off.
void PexAdsManager::ShowRewardedVideo(OnRewardedComplete rewardedcallback) {
    // Stored before the show call, so that even a notice sent during that call finds the new
    // callback.
    tmpOnRewardedComplete = std::move(rewardedcallback);
    platform::rewardedVideos().show(kRewardedPlacement);
}

bool PexAdsManager::isRewardedAvailable() {
    if (!checkAndLogError()) return false;
    return platform::rewardedVideos().isReady(kRewardedPlacement);
}

void PexAdsManager::OnInterstitialShownEvent(const std::string&) {
    pauseAudio(true);
    if (tmpOnInterstitialCallBack) tmpOnInterstitialCallBack("show", "Pex_interstitialshown");
}

void PexAdsManager::OnInterstitialDismissedEvent(const std::string&) {
    // Lifts the pause set by the shown notice; the callback then runs with the advertisement's
    // hold on the sound already released.
    pauseAudio(false);
    if (tmpOnInterstitialCallBack) tmpOnInterstitialCallBack("hide", "Pex_interstitialdismissed");
}

void PexAdsManager::OnRewardedVideoAdShownEvent() {
    pauseAudio(true);
    // This state only announces the start. A receiver must wait for "incentivized_result_complete"
    // before it pays anything out.
    if (tmpOnRewardedComplete) tmpOnRewardedComplete("incentivized_video_shown", "Pex_rewardedshown");
}

void PexAdsManager::OnRewardedVideoAdCompletedEvent() {
    // The result is not used: a manager that has not woken is reported, but the sound and the
    // callback are handled all the same.
    checkAndLogError();
    pauseAudio(false);
    if (tmpOnRewardedComplete) tmpOnRewardedComplete("incentivized_result_complete", "Pex_rewardedReceiveReward");
}

void PexAdsManager::onRewardedReady(const std::string& placementId) {
    platform::logError("rewarded video service: placement ready: " + placementId);
}

void PexAdsManager::onRewardedFinished(const std::string& placementId, platform::AdShowResult result) {
    platform::logInfo("rewarded video service: finished " + placementId + " with " +
                      std::string(platform::adShowResultName(result)));
    // Any other result ends here, with no reward reported and the pause left as it was.
    if (result != platform::AdShowResult::Finished) return;
    pauseAudio(false);
    // The same two strings as in the mediation service's completion notice, so a caller handles
    // both services with one test.
    if (tmpOnRewardedComplete) tmpOnRewardedComplete("incentivized_result_complete", "Pex_rewardedReceiveReward");
}

void PexAdsManager::onRewardedError(const std::string& message) {
    platform::logError("rewarded video service: error: " + message);
}

void PexAdsManager::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, RewardedTestMode, REWARDED_ID_ANDROID, REWARDED_ID_IOS);
    d.operation("showBanner", [this] { showBanner(); });
    d.operation("hideBanner", [this] { hideBanner(); });
    d.operation("destroyBanner", [this] { destroyBanner(); });
    d.operation("RequestInterstitial", [this] { RequestInterstitial(); });
    // The number is cast straight to a location: 0 requests the main menu's interstitial and 11
    // the one for leaving the app.
    d.operation("ShowInterstitial", [this](int location) { ShowInterstitial(PexCBLocation(location)); });
    d.operation("RequestRewardedVideo", [this] { RequestRewardedVideo(); });
    d.operation("isRewardedAvailable", [this] { return isRewardedAvailable(); });
    d.operation("checkInappNoAds", [this] { return checkInappNoAds(); });
    d.operation("interstitialCount", [this] { return int(interstitialRequests_.size()); });
}
