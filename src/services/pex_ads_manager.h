// The ads manager: banners, interstitials at fixed locations and rewarded videos.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

class PexAdsManager : public platform::Component {
    MALLDAY_COMPONENT(PexAdsManager)
public:
    // Interstitial locations, passed unchanged to the ad service as scene indices.
    enum class PexCBLocation : int {
        None = -1, MainMenu = 0, SelectionScene = 1, FinalScene = 2, OnSuccess = 3, OnFailure = 4,
        OnPause = 5, StoreScene = 6, Gameplay = 7, MidScene1 = 8, MidScene2 = 9, MidScene3 = 10,
        AppExit = 11, LoadingScene1 = 12, LoadingScene2 = 13, onReward = 14,
    };

    // The surviving manager, or a placeholder that belongs to no scene object until one wakes.
    static PexAdsManager& instance();

    void ShowInterstitial(PexCBLocation location);

    // A rewarded video's outcome: the ad state ("incentivized_video_shown",
    // "incentivized_result_complete", "incentivized_result_incomplete") and the ad's tag.
    using OnRewardedComplete = std::function<void(const std::string& adState, const std::string& adTag)>;
    // Until the ad service plays real videos, the manager answers at once: "shown", then complete
    // or incomplete as the stand-in outcome says ("completed"; "skipped", "closed", "failed").
    void ShowRewardedVideo(OnRewardedComplete onComplete);
    static inline std::string rewardedStandInOutcome = "completed";

    // Every interstitial location asked for, in order (read by tests and the automation driver).
    const std::vector<int>& interstitialRequests() const { return interstitialRequests_; }

    void onWake() override;
    void describe(platform::Describer& d) override;

private:
    bool isPlaceholder() const;
    std::vector<int> interstitialRequests_;
    static inline platform::Ref<PexAdsManager> instance_;
};
