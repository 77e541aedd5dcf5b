// Placing, cycling and hiding the cross-promotion icon.
#include "services/cross_promo_client_controller.h"

#include "platform/net/url_escape.h"

#include "platform/anim/clip_player.h"
#include "platform/base/log.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"

// Cycles promoted games through one icon on a panel that outlives scene loads. The panel shows
// only when two independent switches agree: its scale, driven by ShowIcons and HideIcons, and its
// active flag, driven by the cycling routine and the hide button. poulateButtonData writes the
// icon and currentURL together, and OnClick opens whatever currentURL holds at that moment.
// HideFlag links the hide button to the routine, so that a new icon does not bring the panel back
// early.
CrossPromoClientController& CrossPromoClientController::Instance() {
    static CrossPromoClientController placeholder;
    return instance_ ? *instance_ : placeholder;
}

// True in two cases: no presenter has registered yet, or another one has. A duplicate that gave
// way in onWake is therefore treated like the static placeholder, and its guarded calls return at
// once.
bool CrossPromoClientController::isPlaceholder() const { return !instance_ || instance_.get() != this; }

// The first presenter to wake claims instance_ and survives loads. A later copy destroys its own
// object and returns before touching the shared reference, so callers keep reaching the one that
// holds the current icon and placement.
void CrossPromoClientController::onWake() {
    if (instance_ && instance_.get() != this) {
        object().destroy();  // the presenter of an earlier scene lives on
        return;
    }
    HideFlag = false;
    instance_ = this;
    object().surviveLoads();
}

void CrossPromoClientController::onFirstFrame() {
    if (isPlaceholder()) return;
    if (_crossPromoBtn) _crossPromoBtn->onClick.subscribe(this, [this](platform::UiButton&) { OnClick(); });
    // Scale and active flag both start off. ShowIcons restores the scale, while the panel is
    // activated once poulateButtonData has a game to put on it, so an empty icon is not shown in
    // the meantime.
    setPanelScale(0.0f);
    if (_crossPromoPannel) _crossPromoPannel->setActive(false);
    if (_crossPromoBtn)
        if (auto* image = _crossPromoBtn->object().getComponent<platform::UiImage>()) image->setEnabled(false);
    if (_bagde) _bagde->setEnabled(false);
}

// Builds one placement from four parallel lists, which may differ in length. An index outside a
// list takes that list's fallback: with two positions stored, index 3 gives position (0, 0, 0) but
// still reads its own size if four sizes are stored.
CrossPromoClientController::CrossPromoModel CrossPromoClientController::model(int index) const {
    CrossPromoModel m;
    auto at = [index](const auto& list, auto fallback) {
        return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : fallback;
    };
    m._screenName = ScreeName(at(modelScreen_, index));
    m.hideButtonShowstatus = StatusOfCrossButtonShow(at(modelHideButton_, 0));
    m.iconPosition = at(modelPosition_, glm::vec3(0.0f));
    glm::vec3 size = at(modelSize_, glm::vec3(150.0f, 150.0f, 0.0f));
    m.iconSize = {size.x, size.y};
    return m;
}

void CrossPromoClientController::setPanelScale(float scale) {
    // Recorded before the panel check, so iconsShown reports the requested state even when no
    // panel is assigned.
    iconsShown_ = scale > 0.0f;
    if (!_crossPromoPannel) return;
    if (auto* rect = _crossPromoPannel->getComponent<platform::UiRect>()) rect->setScale({scale, scale});
}

void CrossPromoClientController::ShowIcons(ScreeName _screenName) {
    if (isPlaceholder()) return;
    int value = int(_screenName);
    // The screen's number is used directly as the index into the placement lists. A value outside
    // 0 to 3 keeps the previous placement and placedFor_, yet the panel is still scaled up below.
    if (value >= 0 && value <= 3) {
        if (value < modelCount()) {
            CrossPromoModel m = model(value);
            if (_hideButton) _hideButton->setActive(m.hideButtonShowstatus == StatusOfCrossButtonShow::YES);
            if (_crossPromoPannel)
                if (auto* rect = _crossPromoPannel->getComponent<platform::UiRect>()) {
                    rect->anchoredPosition = {m.iconPosition.x, m.iconPosition.y};
                    rect->sizeDelta = m.iconSize;
                }
        } else {
            platform::logError("CrossPromoClientController: no placement for screen " + std::to_string(value));
        }
        placedFor_ = value;
    }
    setPanelScale(1.0f);
}

void CrossPromoClientController::HideIcons() {
    if (isPlaceholder()) return;
    setPanelScale(0.0f);
}

// Needs both switches: a panel at scale 1 that is inactive, itself or through a parent, does not
// count as visible.
bool CrossPromoClientController::iconVisible() const {
    return iconsShown_ && _crossPromoPannel && _crossPromoPannel->activeInHierarchy();
}

// The list is taken by value, so the coroutine holds its own copy across every wait and does not
// depend on the caller's vector.
platform::Routine CrossPromoClientController::poulateButtonData(std::vector<AppDetails> appData, int totalApps,
                                                                std::string storeBaseURL) {
    // The list holds one entry per element the feed listed; never index past what arrived.
    int count = std::min(totalApps, int(appData.size()));
    // Leaving here also keeps the modulo operations below from dividing by zero.
    if (count <= 0) co_return;
    for (;;) {
        // Store addresses carry the package name escaped, as the feed's entries were.
        std::string own = storeBaseURL + platform::escapeUrlComponent(platform::application().packageIdentifier());
        // currentIndex is public and may start at or beyond count; the modulo brings it into the
        // list. With 3 games and currentIndex 7, k is 1.
        int k = currentIndex % count;
        // The running game is not advertised to its own player. On its turn nothing changes, so
        // the previous icon and address stay up for another full wait.
        if (appData[std::size_t(k)].url != own) {
            if (_crossPromoBtn) {
                platform::SceneObject& button = _crossPromoBtn->object();
                if (auto* image = button.getComponent<platform::UiImage>()) {
                    image->setEnabled(true);
                    image->sprite = appData[std::size_t(k)].icon;
                }
                if (_bagde) _bagde->setEnabled(true);
                // HideFlag is tested on every turn because the hidden interval of 8 seconds is
                // longer than the 5 second cycle: a turn can fall inside it and would otherwise
                // reopen the panel.
                if (!HideFlag && _crossPromoPannel) _crossPromoPannel->setActive(true);
                if (auto* clips = button.getComponent<platform::ClipPlayer>()) clips->play("IconAnim");
            } else if (!HideFlag && _crossPromoPannel) {
                _crossPromoPannel->setActive(true);
            }
            currentURL = appData[std::size_t(k)].url;
        }
        currentIndex = (currentIndex + 1) % count;
        co_await platform::waitSeconds(kCycleSeconds);
    }
}

void CrossPromoClientController::OnClick() {
    // Empty until the cycle has put up its first game, so an early tap opens nothing.
    if (currentURL.empty()) return;
    platform::urlOpener().open(currentURL);
}

// Sets the flag before closing the panel and schedules the return after kHiddenSeconds. The cycle
// keeps running meanwhile, so the panel may come back with a different game.
void CrossPromoClientController::HideBtnClick() {
    HideFlag = true;
    if (_crossPromoPannel) _crossPromoPannel->setActive(false);
    if (_hideButton) _hideButton->setActive(false);
    invoke("ShowIconsAfterHiddenInterval", kHiddenSeconds);
}

void CrossPromoClientController::ShowIconsAfterHiddenInterval() {
    HideFlag = false;
    if (_crossPromoPannel) _crossPromoPannel->setActive(true);
    if (_hideButton) _hideButton->setActive(true);
}

void CrossPromoClientController::describe(platform::Describer& d) {
    // the promotion model's keys stand under its own name, with a dot
    d.field("_crossPromoModel.screenName", modelScreen_);
    d.field("_crossPromoModel.hideButtonShowstatus", modelHideButton_);
    d.field("_crossPromoModel.iconPosition", modelPosition_);
    d.field("_crossPromoModel.iconSize", modelSize_);
    MALLDAY_FIELDS(d, currentIndex, _crossPromoBtn);
    // keys capitalised after the underscore, the members not
    d.field("_Bagde", _bagde);
    MALLDAY_FIELDS(d, currentURL);
    // the same
    d.field("_CrossPromoPannel", _crossPromoPannel);
    MALLDAY_FIELDS(d, _hideButton, HideFlag);
    // keyed without the private member's trailing underscore
    d.field("iconsShown", iconsShown_);
    d.field("placedFor", placedFor_);
    // The cast accepts any integer; ShowIcons does its own range check before using it as an
    // index.
    d.operation("ShowIcons", [this](int screen) { ShowIcons(ScreeName(screen)); });
    d.operation("HideIcons", [this] { HideIcons(); });
    d.operation("OnClick", [this] { OnClick(); });
    d.operation("HideBtnClick", [this] { HideBtnClick(); });
    d.operation("ShowIconsAfterHiddenInterval", [this] { ShowIconsAfterHiddenInterval(); });
    d.operation("iconVisible", [this] { return iconVisible(); });
}
