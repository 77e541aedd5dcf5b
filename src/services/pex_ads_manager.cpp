// The ads manager's single instance and interstitial requests.
#include "services/pex_ads_manager.h"

#include "platform/base/log.h"
#include "platform/scene/surviving_instance.h"

PexAdsManager& PexAdsManager::instance() {
    static PexAdsManager placeholder;
    return instance_ ? *instance_ : placeholder;
}

bool PexAdsManager::isPlaceholder() const { return !instance_ || instance_.get() != this; }

void PexAdsManager::onWake() { platform::claimSurvivingInstance(instance_, *this); }

void PexAdsManager::ShowInterstitial(PexCBLocation location) {
    if (isPlaceholder()) {
        platform::logError("ADMANAGER NOT WORKING: interstitial " + std::to_string(int(location)) + " not shown");
        return;
    }
    interstitialRequests_.push_back(int(location));
}

void PexAdsManager::ShowRewardedVideo(OnRewardedComplete onComplete) {
    if (!onComplete) return;
    onComplete("incentivized_video_shown", "");
    const bool rewarded = rewardedStandInOutcome == "completed";
    onComplete(rewarded ? "incentivized_result_complete" : "incentivized_result_incomplete", "");
}

void PexAdsManager::describe(platform::Describer& d) {
    d.operation("ShowInterstitial", [this](int location) { ShowInterstitial(PexCBLocation(location)); });
    d.operation("interstitialCount", [this] { return int(interstitialRequests_.size()); });
}
