// The ads test panel: a button for every ad, analytics and cross-promotion call; the object
// keeper that survives loads; and the slots where icon and native ads are drawn.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "services/pex_ads_manager.h"

// Turns button presses into calls on the shared ads, analytics and cross-promotion managers, and
// keeps a coin total that grows with each completed rewarded video. The panel holds no ad state:
// results come back through callbacks given to the ads manager. The slot components work without
// the panel, asking the mediation service for their ad at the first frame and taking it down when
// destroyed.
class PexAllPluginsDemo : public platform::Component {
    MALLDAY_COMPONENT(PexAllPluginsDemo)
public:
    static constexpr const char* kCoinsKey = "totalcoins";

    // May be left empty; rewards are then saved but not displayed.
    platform::Ref<platform::UiText> totalCoins;

    void showBanner();
    void hideBanner();
    void destroyBanner();
    void requestInterstitial();
    void showInterstitialMainMenu();
    void showInterstitialExit();
    void showInterstitialStore();
    void showInterstitialCallback();
    void showCrossPromoInterstitial();
    void requestRewardedVideo();
    void showRewardedVideo();
    void EventsBtnClick(platform::SceneObject* btn);
    void ShowCrossPromoiconsWithXButton();

    void describe(platform::Describer& d) override;

private:
    void onRewarded(const std::string& adState, const std::string& adTag);
};

class PexAllPluginsDonotDestroy : public platform::Component {
    MALLDAY_COMPONENT(PexAllPluginsDonotDestroy)
public:
    // Takes effect at the first frame, not at waking.
    void onFirstFrame() override { object().surviveLoads(); }
};

class IconAdSlot : public platform::Component {
    MALLDAY_COMPONENT(IconAdSlot)
public:
    // Passed to the mediation service both to show and to remove the ad.
    int sceneIndex = 0;
    void onFirstFrame() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override { MALLDAY_FIELDS(d, sceneIndex); }
};

class NativeAdSlot : public platform::Component {
    MALLDAY_COMPONENT(NativeAdSlot)
public:
    int sceneIndex = 0;
    void onFirstFrame() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override { MALLDAY_FIELDS(d, sceneIndex); }
};
