// The two ad services the game talks to, described by what the game asks of them.
#pragma once

#include <string>
#include <string_view>

#include "platform/events/events.h"

namespace platform {

class SceneObject;

// An ad-mediation service: banner, interstitials and icon and native ads, placed by scene index.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    virtual void initialize(bool userConsent) = 0;
    virtual void showBanner(int sceneIndex) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial(int sceneIndex) = 0;
    virtual void loadRewardedVideo(int sceneIndex) = 0;
    // Icon and native ads are drawn inside `slot`, a widget object the game placed.
    virtual void showIconAd(SceneObject& slot, int sceneIndex) = 0;
    virtual void destroyIconAd(SceneObject& slot, int sceneIndex) = 0;
    virtual void showNativeAd(SceneObject& slot, int sceneIndex) = 0;
    virtual void hideNativeAd(int sceneIndex) = 0;
    // The application went to the background (true) or came back; services that pace their ads
    // around it listen.
    virtual void noteWindowAway(bool away) {}

    // Notifications, raised on the main thread. The string is the ad unit's name.
    StaticEvent<> rewardedVideoShown;
    StaticEvent<> rewardedVideoCompleted;
    StaticEvent<const std::string&> interstitialShown;
    StaticEvent<const std::string&> interstitialDismissed;
    StaticEvent<const std::string&, const std::string&> interstitialFailed;  // unit, error
};

// How a rewarded video ended.
enum class AdShowResult { Finished, Skipped, Failed };
std::string_view adShowResultName(AdShowResult result);

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedReady(const std::string& placementId) = 0;
    virtual void onRewardedStarted(const std::string& placementId) = 0;
    virtual void onRewardedFinished(const std::string& placementId, AdShowResult result) = 0;
    virtual void onRewardedError(const std::string& message) = 0;
};

// A rewarded-video service with one listener.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId) = 0;
    // The listener must outlive its registration; pass nullptr to clear it.
    virtual void setListener(RewardedVideoListener* listener) = 0;
    virtual RewardedVideoListener* listener() const = 0;
};

// The services the game uses in this run (the test ads unless a build sets others).
AdMediationService& adMediation();
RewardedVideoService& rewardedVideos();
void setAdServices(AdMediationService* mediation, RewardedVideoService* rewarded);

}  // namespace platform
