// Test ads drawn by the game itself: a banner strip, an interstitial card with a close button and
// a rewarded video card with a countdown and a skip button, each labelled as a test ad. They
// stand in for both ad services on machines without an ad network, and hold the sound while up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_services.h"
#include "platform/ads/interstitial_pacing.h"
#include "platform/scene/ref.h"

namespace platform {

class SceneObject;

class TestAds final : public AdMediationService, public RewardedVideoService {
public:
    enum class Outcome { Completed, Skipped, Closed, Failed };
    static std::optional<Outcome> parseOutcome(std::string_view text);
    static std::string_view outcomeName(Outcome outcome);

    static constexpr double kRewardSeconds = 5.0;  // the video's length; skip is offered all along

    // One ad asked for, and how it ended ("" while it is up; "busy" when another was up; "paced"
    // when the pacing held it back).
    struct Shown {
        std::string kind;  // "banner", "interstitial", "rewarded", "icon", "native"
        int sceneIndex = -1;
        std::string placement;
        std::string outcome;
    };

    // When set, every later card ends by itself in this way: at once (inside the call that
    // showed it) or after `holdSeconds` of real time. Runs without a player (headless, tests, the
    // automation driver) set it; unset, the player ends each card with its buttons or countdown.
    void setScriptedOutcome(std::optional<Outcome> outcome) { scripted_ = outcome; }
    std::optional<Outcome> scriptedOutcome() const { return scripted_; }
    void setScriptedHoldSeconds(double seconds) { scriptedHold_ = seconds > 0.0 ? seconds : 0.0; }
    double scriptedHoldSeconds() const { return scriptedHold_; }

    // Pacing, as a real mediation service paces interstitials: with rules set, an interstitial
    // asked for is decided at the next frame (so a quiet screen opened by the same press is seen)
    // and shown or answered "paced" (interstitialFailed with the error "paced"). Unset: every
    // request is shown at once.
    void setPacing(std::optional<PacingRules> rules);
    const InterstitialPacing* pacing() const { return pacing_ ? &*pacing_ : nullptr; }

    // --- AdMediationService ---
    void initialize(bool userConsent) override;
    void showBanner(int sceneIndex) override;
    void hideBanner() override;
    void showInterstitial(int sceneIndex) override;
    void loadRewardedVideo(int sceneIndex) override {}
    void showIconAd(SceneObject& slot, int sceneIndex) override;
    void destroyIconAd(SceneObject& slot, int sceneIndex) override;
    void showNativeAd(SceneObject& slot, int sceneIndex) override;
    void hideNativeAd(int sceneIndex) override;
    void noteWindowAway(bool away) override;

    // --- RewardedVideoService ---
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placementId) const override { return rewardedInitialized_; }
    void show(const std::string& placementId) override;
    void setListener(RewardedVideoListener* listener) override { listener_ = listener; }
    RewardedVideoListener* listener() const override { return listener_; }

    // What the cards' buttons do.
    void closeInterstitial();
    void skipRewarded();

    // Once a frame: countdowns, scripted endings, the ready notice.
    void update(double unscaledSeconds);

    bool bannerVisible() const { return bannerShown_; }
    // "interstitial", "rewarded" or "" when no card is up.
    std::string currentCard() const;
    double rewardedSecondsLeft() const { return rewardedLeft_; }
    const std::vector<Shown>& history() const { return history_; }
    // Forgets every card and widget (tests start each case afresh).
    void reset();

private:
    enum class Card { None, Interstitial, Rewarded };
    SceneObject* widgets();  // the cards' canvas, made on first use in the survivors' scene
    void showCard(Card card);
    void endCard(Outcome outcome);
    void holdSound(bool hold);
    void refreshCountdown();
    void forgetCardOfAnEndedRun();
    void presentInterstitial(int sceneIndex);
    void decidePendingInterstitial();
    std::string quietScreenShowing() const;

    std::optional<InterstitialPacing> pacing_;
    std::optional<int> pendingInterstitial_;  // scene index asked for, decided at the next frame
    std::optional<Outcome> scripted_;
    double scriptedHold_ = 0.0;
    RewardedVideoListener* listener_ = nullptr;
    bool rewardedInitialized_ = false;
    bool readyToAnnounce_ = false;
    bool bannerShown_ = false;
    int bannerIndex_ = 0;
    Card card_ = Card::None;
    int cardHistory_ = -1;  // index in history_ of the card that is up
    double cardAge_ = 0.0;
    double rewardedLeft_ = 0.0;
    std::string rewardedPlacement_;
    Ref<SceneObject> root_;
    std::vector<Shown> history_;
    std::vector<std::pair<int, Ref<SceneObject>>> nativeAds_;
};

// The process's test ads.
TestAds& testAds();

}  // namespace platform
