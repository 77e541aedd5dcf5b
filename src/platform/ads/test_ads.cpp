// The test ads' cards and their endings.
#include "platform/ads/test_ads.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/physics/layers.h"
#include "platform/scene/engine_core.h"
#include "platform/ui/ui.h"

namespace platform {

namespace {

const UiColor kInk{0.1f, 0.1f, 0.12f, 1.0f};
const UiColor kAdYellow{1.0f, 0.85f, 0.2f, 1.0f};

// The base of each widget here: the UI layer and a UiRect. The helpers below fetch that UiRect
// without checking, so objects they place must come from here.
SceneObject* widget(SceneObject* parent, const char* name) {
    SceneObject* o = parent->scene()->createObject(name, parent);
    o->setLayer(kUiLayer);
    o->addComponent<UiRect>();
    return o;
}

// size is the box's width; its height follows from the font, 48 for a font size of 30. The text
// component is returned so that callers can change the colour or weight.
UiText* label(SceneObject* parent, const char* name, std::string text, glm::vec2 position, float size, float fontSize) {
    SceneObject* o = widget(parent, name);
    o->getComponent<UiRect>()->place({0.5f, 0.5f}, position, {size, fontSize * 1.6f});
    auto* t = o->addComponent<UiText>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = kInk;
    return t;
}

// A label over the whole slot: slots come in any size the scene gives them.
void slotLabel(SceneObject* ad, std::string text) {
    SceneObject* o = widget(ad, "Label");
    o->getComponent<UiRect>()->stretch(4.0f);
    auto* t = o->addComponent<UiText>();
    t->text = std::move(text);
    t->fontSize = 22;
    t->color = kInk;
}

UiButton* button(SceneObject* parent, const char* name, const char* text, glm::vec2 position) {
    SceneObject* o = widget(parent, name);
    o->getComponent<UiRect>()->place({0.5f, 0.5f}, position, {220, 80});
    auto* image = o->addComponent<UiImage>();
    image->sprite = "button";
    image->color = kAdYellow;
    auto* b = o->addComponent<UiButton>();
    b->keys = {"back"};
    label(o, "Label", text, {0, 0}, 200, 32);
    return b;
}

// Builds a full-window shade with a "Card" panel inside and returns the shade, switched off.
// Switching the shade therefore shows or hides the whole card. The object names matter: later code
// finds texts by paths such as "Rewarded/Card/Detail", so a renamed child must be renamed there as
// well.
SceneObject* card(SceneObject* root, const char* name, const char* title) {
    SceneObject* dim = widget(root, name);
    dim->getComponent<UiRect>()->stretch();
    dim->addComponent<UiImage>()->color = {0, 0, 0, 0.65f};  // takes presses: the game waits below
    SceneObject* panel = widget(dim, "Card");
    panel->getComponent<UiRect>()->place({0.5f, 0.5f}, {0, 0}, {820, 480});
    auto* image = panel->addComponent<UiImage>();
    image->sprite = "panel";
    image->color = {1, 1, 1, 1};
    label(panel, "Badge", "TEST AD", {0, 190}, 300, 30)->color = {0.8f, 0.1f, 0.1f, 1};
    label(panel, "Title", title, {0, 110}, 760, 44)->bold = true;
    label(panel, "Detail", "", {0, 20}, 760, 30);
    dim->setActive(false);
    return dim;
}

}  // namespace

// Takes exactly the words outcomeName gives, in lower case; "Completed" or an empty text yields
// nullopt. Keep the two in step when an outcome is added.
std::optional<TestAds::Outcome> TestAds::parseOutcome(std::string_view text) {
    if (text == "completed") return Outcome::Completed;
    if (text == "skipped") return Outcome::Skipped;
    if (text == "closed") return Outcome::Closed;
    if (text == "failed") return Outcome::Failed;
    return std::nullopt;
}

std::string_view TestAds::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed: return "completed";
        case Outcome::Skipped: return "skipped";
        case Outcome::Closed: return "closed";
        case Outcome::Failed: return "failed";
    }
    return "?";
}

std::string_view adShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished: return "Finished";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Failed: return "Failed";
    }
    return "?";
}

// Returns null when no engine runs, and callers go on without widgets: cards are still tracked,
// recorded and announced. Once the engine that held the tree is gone, root_ reads as empty and the
// next call builds a new tree for the current engine.
SceneObject* TestAds::widgets() {
    if (root_) return root_.get();
    EngineCore* engine = EngineCore::current();
    if (!engine) return nullptr;
    Scene& survivors = engine->scenes().survivors();
    SceneObject* root = survivors.createObject("TestAds");
    root->setLayer(kUiLayer);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 1000;   // over every screen of the game
    canvas->fillWindow = true;  // the shade covers the whole window, the banner sits at its edge

    SceneObject* banner = widget(root, "Banner");
    // A phone banner's shape: a thin strip that leaves the screens' bottom buttons clear.
    banner->getComponent<UiRect>()->place({0.5f, 0.0f}, {0, 0}, {440, 50}, {0.5f, 0.0f});
    banner->addComponent<UiImage>()->color = kAdYellow;
    label(banner, "Label", "TEST AD - banner", {0, 0}, 420, 24);
    banner->setActive(false);

    SceneObject* interstitial = card(root, "Interstitial", "Test ad - interstitial");
    UiText* placement = label(interstitial->findChild("Card"), "Placement", "", {330, -215}, 140, 16);
    placement->color = {0.45f, 0.45f, 0.5f, 1.0f};
    // The buttons go through the public methods, so a press and a direct call take the same path
    // and meet the same check of which card is up.
    button(interstitial->findChild("Card"), "Close", "Close", {0, -150})->onClick.subscribe(this, [this](UiButton&) {
        closeInterstitial();
    });
    SceneObject* rewarded = card(root, "Rewarded", "Test ad - rewarded video");
    button(rewarded->findChild("Card"), "Skip", "Skip", {0, -150})->onClick.subscribe(this, [this](UiButton&) {
        skipRewarded();
    });
    root_ = root;
    return root;
}

void TestAds::initialize(bool userConsent) {
    logInfo("test ads: mediation ready (consent " + std::string(userConsent ? "given" : "refused") + ")");
}

// The ready notice is only marked here and sent by update, so a listener set after this call still
// receives it.
void TestAds::initialize(const std::string& gameId, bool testMode) {
    rewardedInitialized_ = true;
    readyToAnnounce_ = true;
    logInfo("test ads: rewarded videos for game '" + gameId + "'" + (testMode ? " in test mode" : ""));
}

// The flag and the history entry are kept even without an engine, so bannerVisible answers the
// same in a run that draws nothing.
void TestAds::showBanner(int sceneIndex) {
    bannerShown_ = true;
    bannerIndex_ = sceneIndex;
    history_.push_back({"banner", sceneIndex, "", "shown"});
    if (SceneObject* root = widgets()) root->findChild("Banner")->setActive(true);
}

// Uses root_ and not widgets(), since hiding a banner is no reason to build the tree.
void TestAds::hideBanner() {
    bannerShown_ = false;
    if (root_) root_->findChild("Banner")->setActive(false);
}

// Must run before the test for a card that is up. Otherwise a card whose widgets are gone, and
// which nobody can press any more, would turn later requests away as busy.
void TestAds::forgetCardOfAnEndedRun() {
    // The widgets went with the engine that drew them (a test, a tool): nothing is up any more.
    if (card_ != Card::None && !root_) {
        card_ = Card::None;
        cardHistory_ = -1;
    }
}

// A request still waiting was made under the old rules and is dropped with them. New rules build a
// new pacing object, so nothing counted so far carries over.
void TestAds::setPacing(std::optional<PacingRules> rules) {
    pendingInterstitial_.reset();
    if (rules) pacing_.emplace(std::move(*rules));
    else pacing_.reset();
}

void TestAds::noteWindowAway(bool away) {
    if (pacing_) pacing_->noteWindowAway(away);
}

// Without pacing the card is up when this returns. With pacing the request is only stored, and
// update decides it. A stored request already counts as busy: of two requests made in the same
// frame, the first is decided and the second recorded as "busy".
void TestAds::showInterstitial(int sceneIndex) {
    forgetCardOfAnEndedRun();
    if (card_ != Card::None || pendingInterstitial_) {
        history_.push_back({"interstitial", sceneIndex, "", "busy"});
        logInfo("test ads: an ad is already up; interstitial " + std::to_string(sceneIndex) + " not shown");
        return;
    }
    if (!pacing_) {
        presentInterstitial(sceneIndex);
        return;
    }
    pacing_->noteRequest(sceneIndex);
    pendingInterstitial_ = sceneIndex;
}

// Gives the path of the first quiet screen that is present and active, in the order of the rules,
// or "" when there is none. The path is handed to the pacing as input for its refusal.
std::string TestAds::quietScreenShowing() const {
    EngineCore* engine = EngineCore::current();
    if (!pacing_ || !engine) return "";
    for (const std::string& path : pacing_->rules().quietScreens)
        if (isPresentAndActive(engine->scenes().find(path))) return path;
    return "";
}

void TestAds::decidePendingInterstitial() {
    if (!pendingInterstitial_) return;
    int sceneIndex = *pendingInterstitial_;
    // Cleared before anything is raised, so a handler of interstitialFailed can ask again without
    // being told that an ad is busy.
    pendingInterstitial_.reset();
    // An empty refusal means the card may be shown; any other text is the reason written to the
    // log.
    std::string refusal = pacing_ ? pacing_->refusal(quietScreenShowing()) : "";
    if (!refusal.empty()) {
        history_.push_back({"interstitial", sceneIndex, "", "paced"});
        logInfo("test ads: interstitial " + std::to_string(sceneIndex) + " paced: " + refusal);
        interstitialFailed.raise("interstitial", "paced");
        return;
    }
    presentInterstitial(sceneIndex);
}

void TestAds::presentInterstitial(int sceneIndex) {
    // The outcome stays "" while the card is up; endCard fills it in later through cardHistory_.
    history_.push_back({"interstitial", sceneIndex, "", ""});
    // An unset optional equals no outcome, so this holds only when a failure was scripted.
    if (scripted_ == Outcome::Failed) {
        history_.back().outcome = "failed";
        interstitialFailed.raise("interstitial", "no test ad to show");
        return;
    }
    // Noted after the failure check, so a scripted failure does not count as a shown ad for the
    // pacing.
    if (pacing_) pacing_->noteShown();
    // An index and not a pointer, because banners, icons and refused requests may be appended
    // while the card is up, and the vector may then move its entries.
    cardHistory_ = int(history_.size()) - 1;
    showCard(Card::Interstitial);
    // Where the card was asked for, small in its corner: for whoever checks the placements.
    if (root_)
        root_->find("Interstitial/Card/Placement")->getComponent<UiText>()->text =
            "scene " + std::to_string(sceneIndex);
    interstitialShown.raise("interstitial");
    // Comes after interstitialShown, so listeners hear "shown" before "dismissed" even when the
    // card ends inside this call. If a handler has already closed the card, endCard finds none and
    // returns.
    if (scripted_ && scriptedHold_ <= 0.0) endCard(*scripted_);
}

// A request that cannot be met still reaches onRewardedFinished with Failed, so a game waiting for
// the end of the video is not left hanging. When the video is missing or not initialised,
// onRewardedError comes first.
void TestAds::show(const std::string& placementId) {
    forgetCardOfAnEndedRun();
    if (card_ != Card::None) {
        history_.push_back({"rewarded", -1, placementId, "busy"});
        if (listener_) listener_->onRewardedFinished(placementId, AdShowResult::Failed);
        return;
    }
    history_.push_back({"rewarded", -1, placementId, ""});
    if (!rewardedInitialized_ || scripted_ == Outcome::Failed) {
        history_.back().outcome = "failed";
        if (listener_) {
            listener_->onRewardedError(rewardedInitialized_ ? "no test video to show"
                                                            : "rewarded videos not initialised");
            listener_->onRewardedFinished(placementId, AdShowResult::Failed);
        }
        return;
    }
    cardHistory_ = int(history_.size()) - 1;
    rewardedPlacement_ = placementId;
    // Set before refreshCountdown, so the card opens with "Reward in 5 s" and not with the text of
    // the previous video.
    rewardedLeft_ = kRewardSeconds;
    showCard(Card::Rewarded);
    refreshCountdown();
    if (listener_) listener_->onRewardedStarted(placementId);
    if (scripted_ && scriptedHold_ <= 0.0) endCard(*scripted_);
}

// State and sound change even when there are no widgets to switch on. The caller sets cardHistory_
// and, for a video, the seconds left.
void TestAds::showCard(Card card) {
    card_ = card;
    cardAge_ = 0.0;
    holdSound(true);
    if (SceneObject* root = widgets())
        root->findChild(card == Card::Interstitial ? "Interstitial" : "Rewarded")->setActive(true);
}

// Every ending of a card that is up, by button, countdown or script, comes through here. A second
// call finds no card and does nothing, so one card is never reported as ended twice.
void TestAds::endCard(Outcome outcome) {
    Card ended = card_;
    if (ended == Card::None) return;
    // Cleared before the listeners are told, so that they already see no card up and may ask for
    // the next one.
    card_ = Card::None;
    if (cardHistory_ >= 0 && cardHistory_ < int(history_.size()))
        history_[std::size_t(cardHistory_)].outcome = std::string(outcomeName(outcome));
    cardHistory_ = -1;
    if (root_) root_->findChild(ended == Card::Interstitial ? "Interstitial" : "Rewarded")->setActive(false);
    holdSound(false);
    if (ended == Card::Interstitial) {
        interstitialDismissed.raise("interstitial");
    } else if (listener_) {
        // Only a completed video gives Finished, the result that earns the reward. Closed has no
        // counterpart in AdShowResult and is reported as Skipped.
        AdShowResult result = outcome == Outcome::Completed ? AdShowResult::Finished
                              : outcome == Outcome::Failed  ? AdShowResult::Failed
                                                            : AdShowResult::Skipped;
        listener_->onRewardedFinished(rewardedPlacement_, result);
    }
}

void TestAds::closeInterstitial() {
    if (card_ == Card::Interstitial) endCard(Outcome::Closed);
}

void TestAds::skipRewarded() {
    if (card_ == Card::Rewarded) endCard(Outcome::Skipped);
}

void TestAds::holdSound(bool hold) {
    if (AudioSystem* audio = AudioSystem::current()) audio->setPaused(AudioSystem::PauseReason::Advertisement, hold);
}

void TestAds::refreshCountdown() {
    if (!root_) return;
    // Rounded up, so 4.2 seconds left reads "5" and "0" appears only when the time is over. A last
    // step past zero, say -0.01, is held at 0.
    int seconds = int(std::ceil(std::max(0.0, rewardedLeft_)));
    root_->find("Rewarded/Card/Detail")->getComponent<UiText>()->text = "Reward in " + std::to_string(seconds) + " s";
}

// The order matters: the pacing's clock moves first, so that a waiting request is judged by the
// time of this frame. Pass real time, not scaled game time, or a paused game would stop the
// countdown.
void TestAds::update(double unscaledSeconds) {
    if (pacing_) pacing_->advance(unscaledSeconds);
    decidePendingInterstitial();
    if (readyToAnnounce_ && listener_) {
        // Cleared before the call, so that an initialize made from inside the listener is
        // announced in a later frame and not lost.
        readyToAnnounce_ = false;
        listener_->onRewardedReady("rewardedVideo");
    }
    if (card_ == Card::None) return;
    cardAge_ += unscaledSeconds;
    // The script is looked at before the countdown, so when both fall due in the same frame the
    // scripted outcome wins.
    if (scripted_ && cardAge_ >= scriptedHold_) {
        endCard(*scripted_);
        return;
    }
    if (card_ == Card::Rewarded) {
        rewardedLeft_ -= unscaledSeconds;
        refreshCountdown();
        if (rewardedLeft_ <= 0.0) endCard(Outcome::Completed);
    }
}

void TestAds::showIconAd(SceneObject& slot, int sceneIndex) {
    history_.push_back({"icon", sceneIndex, slot.name(), "shown"});
    SceneObject* ad = widget(&slot, "TestIconAd");
    ad->getComponent<UiRect>()->stretch();
    ad->addComponent<UiImage>()->color = kAdYellow;
    slotLabel(ad, "TEST AD\nicon " + std::to_string(sceneIndex));
}

// The ad is found by its name under the slot; the scene index plays no part. A slot without one is
// left alone.
void TestAds::destroyIconAd(SceneObject& slot, int sceneIndex) {
    if (SceneObject* ad = slot.findChild("TestIconAd")) ad->destroy();
}

void TestAds::showNativeAd(SceneObject& slot, int sceneIndex) {
    history_.push_back({"native", sceneIndex, slot.name(), "shown"});
    SceneObject* ad = widget(&slot, "TestNativeAd");
    ad->getComponent<UiRect>()->stretch();
    ad->addComponent<UiImage>()->color = {0.85f, 0.9f, 1.0f, 1.0f};
    slotLabel(ad, "TEST AD\nnative\nad " + std::to_string(sceneIndex));
    // hideNativeAd is given an index and no slot, so the widget is remembered here. The reference
    // turns empty if the slot is destroyed with its scene, which is why it is tested before use.
    nativeAds_.emplace_back(sceneIndex, Ref<SceneObject>(ad));
}

// Several slots may show the same index; all of them are hidden, and their entries are then
// removed together.
void TestAds::hideNativeAd(int sceneIndex) {
    for (auto& [index, ad] : nativeAds_)
        if (index == sceneIndex && ad) ad->setActive(false);
    std::erase_if(nativeAds_, [sceneIndex](const auto& entry) { return entry.first == sceneIndex; });
}

std::string TestAds::currentCard() const {
    switch (card_) {
        case Card::Interstitial: return "interstitial";
        case Card::Rewarded: return "rewarded";
        case Card::None: break;
    }
    return "";
}

// Ends everything silently: no event is raised and the listener is not called. The sound is
// released first, while card_ still tells whether a card was holding it.
void TestAds::reset() {
    if (card_ != Card::None) holdSound(false);
    card_ = Card::None;
    cardHistory_ = -1;
    pacing_.reset();
    pendingInterstitial_.reset();
    bannerShown_ = false;
    rewardedInitialized_ = false;
    readyToAnnounce_ = false;
    listener_ = nullptr;
    scripted_.reset();
    scriptedHold_ = 0.0;
    history_.clear();
    nativeAds_.clear();
    if (root_) root_->destroy();
    root_.reset();
}

TestAds& testAds() {
    static TestAds ads;
    return ads;
}

namespace {
AdMediationService* mediationInUse = nullptr;
RewardedVideoService* rewardedInUse = nullptr;
}  // namespace

// A null pointer means the test ads, separately for each service, so a build may have a real
// network for one and test cards for the other. The pointers are not owned: a service must stay
// alive until setAdServices replaces it.
AdMediationService& adMediation() { return mediationInUse ? *mediationInUse : testAds(); }
RewardedVideoService& rewardedVideos() { return rewardedInUse ? *rewardedInUse : testAds(); }
void setAdServices(AdMediationService* mediation, RewardedVideoService* rewarded) {
    mediationInUse = mediation;
    rewardedInUse = rewarded;
}

}  // namespace platform
