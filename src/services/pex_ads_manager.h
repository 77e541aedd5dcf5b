// The ads manager: banners, interstitials at fixed locations and rewarded videos, reported to
// the caller through callbacks of two strings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_services.h"
#include "platform/scene/scene.h"

class PexAdsManager : public platform::Component, public platform::RewardedVideoListener {
    MALLDAY_COMPONENT(PexAdsManager)
public:
    // Interstitial locations, passed unchanged to the mediation service as scene indices.
    enum class PexCBLocation : int {
        None = -1,
        MainMenu = 0,
        SelectionScene = 1,
        FinalScene = 2,
        OnSuccess = 3,
        OnFailure = 4,
        OnPause = 5,
        StoreScene = 6,
        Gameplay = 7,
        MidScene1 = 8,
        MidScene2 = 9,
        MidScene3 = 10,
        AppExit = 11,
        LoadingScene1 = 12,
        LoadingScene2 = 13,
        onReward = 14,
    };
    using InterstitialCallBack = std::function<void(std::string adState, std::string adTag)>;
    using OnRewardedComplete = std::function<void(std::string adState, std::string adTag)>;

    static constexpr const char* noAdsString = "PexNoAds_inapp";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // The surviving manager, or a placeholder that belongs to no scene object until one wakes.
    static PexAdsManager& instance();

    bool isFromAwake = false;
    OnRewardedComplete tmpOnRewardedComplete;
    InterstitialCallBack tmpOnInterstitialCallBack;
    bool RewardedTestMode = true;
    std::string REWARDED_ID_ANDROID;
    std::string REWARDED_ID_IOS;

    void showBanner();
    void hideBanner();
    void destroyBanner() {}
    void RequestInterstitial();
    void ShowInterstitial(PexCBLocation pexCBLocation);
    void ShowInterstitial(InterstitialCallBack onInterstitialCallback);
    void showCrossPromoInterstitial(PexCBLocation pexCBLocation);
    void RequestRewardedVideo();
    void ShowRewardedVideo(OnRewardedComplete rewardedcallback);
    bool isRewardedAvailable();
    bool checkInappNoAds() const;
    bool checkAndLogError() const;

    // Notifications of the mediation service.
    void OnSdkInitializedEvent(const std::string& adUnitId) {}
    void OnAdLoadedEvent(const std::string& adUnitId, float height) {}
    void OnAdFailedEvent(const std::string& adUnitId, const std::string& error) {}
    void OnInterstitialShownEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error) {}
    void OnRewardedVideoAdShownEvent();
    void OnRewardedVideoAdCompletedEvent();

    // Notifications of the rewarded-video service.
    void onRewardedReady(const std::string& placementId) override;
    void onRewardedStarted(const std::string& placementId) override {}
    void onRewardedFinished(const std::string& placementId, platform::AdShowResult result) override;
    void onRewardedError(const std::string& message) override;

    // Every interstitial location shown, in order (read by tests and the automation driver).
    const std::vector<int>& interstitialRequests() const { return interstitialRequests_; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    void showInterstitialAt(PexCBLocation location);
    std::vector<int> interstitialRequests_;
    static inline platform::Ref<PexAdsManager> instance_;
};
