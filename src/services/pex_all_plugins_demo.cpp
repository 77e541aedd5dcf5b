// The test panel's buttons and the ad slots.
#include "services/pex_all_plugins_demo.h"

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_analytics_manager.h"

using Location = PexAdsManager::PexCBLocation;

namespace {

// One callback for every panel, made on first use.
const PexAdsManager::InterstitialCallBack& sharedInterstitialCallback() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The manager takes its callback by value and so stores a copy.
    static const PexAdsManager::InterstitialCallBack callback = [](std::string adState, std::string) {
        // Captures nothing, so it may run after the panel is gone. States other than "show" and
        // "hide" are ignored.
        if (adState == "show") platform::logInfo("Ad-Show");
        else if (adState == "hide") platform::logInfo("Ad-Hide");
    };
    return callback;
}

}  // namespace

// Like the other buttons, this looks the manager up at each press instead of keeping a reference,
// so a press after the manager wakes reaches it and not the placeholder.
void PexAllPluginsDemo::showBanner() { PexAdsManager::instance().showBanner(); }
void PexAllPluginsDemo::hideBanner() { PexAdsManager::instance().hideBanner(); }
void PexAllPluginsDemo::destroyBanner() { PexAdsManager::instance().destroyBanner(); }
void PexAllPluginsDemo::requestInterstitial() { PexAdsManager::instance().RequestInterstitial(); }
void PexAllPluginsDemo::showInterstitialMainMenu() { PexAdsManager::instance().ShowInterstitial(Location::MainMenu); }
void PexAllPluginsDemo::showInterstitialExit() { PexAdsManager::instance().ShowInterstitial(Location::AppExit); }
void PexAllPluginsDemo::showInterstitialStore() { PexAdsManager::instance().ShowInterstitial(Location::StoreScene); }
void PexAllPluginsDemo::showInterstitialCallback() {
    // Hands over the callback only; it takes effect at the shown and dismissed notices of
    // interstitials started by other calls.
    PexAdsManager::instance().ShowInterstitial(sharedInterstitialCallback());
}
void PexAllPluginsDemo::showCrossPromoInterstitial() {
    PexAdsManager::instance().showCrossPromoInterstitial(Location::SelectionScene);
}
void PexAllPluginsDemo::requestRewardedVideo() { PexAdsManager::instance().RequestRewardedVideo(); }

void PexAllPluginsDemo::showRewardedVideo() {
    // The panel's scene may go before the video ends; the handle then turns empty.
    platform::Ref<PexAllPluginsDemo> self(this);
    // The handle is copied into the callback, because the manager keeps the callback long after
    // this method has returned.
    PexAdsManager::instance().ShowRewardedVideo([self](std::string adState, std::string adTag) {
        if (self) self->onRewarded(adState, adTag);
    });
}

void PexAllPluginsDemo::onRewarded(const std::string& adState, const std::string&) {
    // The callback is also called when the video starts, with "incentivized_video_shown"; without
    // this test a single video would pay twice.
    if (adState != "incentivized_result_complete") return;
    platform::logInfo("You got 100 coins reward");
    // A missing total counts as 0, so the first reward stores 100, and a stored 250 becomes 350.
    int sum = platform::settings().getInt(kCoinsKey, 0) + 100;
    platform::settings().setInt(kCoinsKey, sum);
    // The total is already saved by now, so a panel without a label still pays the coins.
    if (totalCoins) totalCoins->setText("Total Coins: " + std::to_string(sum));
}

void PexAllPluginsDemo::EventsBtnClick(platform::SceneObject* btn) {
    // The object's name is sent as the event name, so renaming a button in the scene changes what
    // is reported.
    if (btn) PexAnalyticsManager::instance().LogEvent(btn->name());
}

void PexAllPluginsDemo::ShowCrossPromoiconsWithXButton() {
    CrossPromoClientController::Instance().ShowIcons(CrossPromoClientController::ScreeName::MainMenu);
}

void PexAllPluginsDemo::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, totalCoins);
    d.operation("showBanner", [this] { showBanner(); });
    d.operation("hideBanner", [this] { hideBanner(); });
    d.operation("destroyBanner", [this] { destroyBanner(); });
    d.operation("requestInterstitial", [this] { requestInterstitial(); });
    d.operation("showInterstitialMainMenu", [this] { showInterstitialMainMenu(); });
    d.operation("showInterstitialExit", [this] { showInterstitialExit(); });
    d.operation("showInterstitialStore", [this] { showInterstitialStore(); });
    d.operation("showInterstitialCallback", [this] { showInterstitialCallback(); });
    d.operation("showCrossPromoInterstitial", [this] { showCrossPromoInterstitial(); });
    d.operation("requestRewardedVideo", [this] { requestRewardedVideo(); });
    d.operation("showRewardedVideo", [this] { showRewardedVideo(); });
    // The one operation here with an argument: the pressed object, whose name is needed. A null
    // object is ignored by the method.
    d.operation("EventsBtnClick", [this](platform::SceneObject* btn) { EventsBtnClick(btn); });
    d.operation("ShowCrossPromoiconsWithXButton", [this] { ShowCrossPromoiconsWithXButton(); });
}

void IconAdSlot::onFirstFrame() { platform::adMediation().showIconAd(object(), sceneIndex); }
// Uses the object and index given at the first frame, so sceneIndex must not change while the ad
// is up.
void IconAdSlot::onDestroy() { platform::adMediation().destroyIconAd(object(), sceneIndex); }
void NativeAdSlot::onFirstFrame() { platform::adMediation().showNativeAd(object(), sceneIndex); }
// Native ads are hidden by index alone, unlike icon ads, which are also matched by their object.
void NativeAdSlot::onDestroy() { platform::adMediation().hideNativeAd(sceneIndex); }
