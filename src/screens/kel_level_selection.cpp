// Opening level buttons from the settings store and choosing a level.
#include "screens/kel_level_selection.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/button_tag.h"
#include "screens/kel_sound_manager.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"

namespace {

// Keeps level progress in the settings store and shows it on the level buttons. Unlocking writes a
// key and then calls UpdateLevelsUI, which applies a waiting unlock flag to the highest open index
// and opens the buttons from 0 up to it. Indexes count from 0 in the store, the button tags and
// _selectedLvl, but from 1 in the labels and the analytics event. A press on an open button sets
// _selectedLvl before raising OnLvlClicked, so subscribers can already read the choice.
int stored(const std::string& key) { return platform::settings().getInt(key, 0); }
void store(const std::string& key, int value) { platform::settings().setInt(key, value); }

// Enter plays the newest open level: the keyboard's way into a level.
void markNewestForEnter(platform::SceneObject& parent, int newest) {
    // The key is taken off each button before the newest gets it, so a refresh after an unlock
    // moves it instead of leaving two buttons answering Enter.
    for (int i = 0; i < parent.childCount(); ++i) {
        platform::UiButton* button = parent.child(i)->getComponent<platform::UiButton>();
        if (!button) continue;
        std::erase(button->keys, "confirm");
        if (i == newest) button->keys.push_back("confirm");
    }
}

}  // namespace

void KelLevelSelection::UpdateLevelsUI() {
    // Each flag is a request used once: it is reset as the maximum is raised, so the next refresh
    // does not unlock again. The single unlock applies only while a level is still closed: with 10
    // levels a maximum of 8 becomes 9, and at 9 the test fails.
    if (stored(KelConstants::kKEYUNLOCKALLLEVELS) == 1) {
        store(KelConstants::kKEYMaxUnlockedLvl, KelConstants::TOTAL_LEVELS - 1);
        store(KelConstants::kKEYUNLOCKALLLEVELS, 0);
    } else if (stored(KelConstants::kKEYUNLOCKONELEVEL) == 1 &&
               stored(KelConstants::kKEYMaxUnlockedLvl) <= KelConstants::TOTAL_LEVELS - 2) {
        store(KelConstants::kKEYMaxUnlockedLvl, stored(KelConstants::kKEYMaxUnlockedLvl) + 1);
        store(KelConstants::kKEYUNLOCKONELEVEL, 0);
    }
    if (!_lvlsBtnsParent) return;
    const int max = stored(KelConstants::kKEYMaxUnlockedLvl);
    // The stored maximum may exceed the buttons in the scene: 9 with 6 children gives 5. With no
    // children this is -1, and both the loop and the Enter key are skipped.
    const int last = std::min(max, _lvlsBtnsParent->childCount() - 1);
    for (int i = 0; i <= last; ++i) {
        platform::SceneObject& item = *_lvlsBtnsParent->child(i);
        if (auto* button = item.getComponent<platform::UiButton>()) button->interactable = true;
        if (auto* image = item.getComponent<platform::UiImage>()) image->sprite = lvlButton;
        if (platform::SceneObject* text = item.findChild("Text"))
            if (auto* label = text->getComponent<platform::UiText>()) label->setText(std::to_string(i + 1));
        // Stars are stored under the index, not the label: the button labelled 4 reads "3_Star_".
        // A level with no entry reads 0 and no star is switched on.
        const int stars = stored(std::to_string(i) + "_Star_");
        for (int s = 1; s <= stars; ++s)
            if (platform::SceneObject* star = item.findChild("Star" + std::to_string(s))) star->setActive(true);
    }
    if (last >= 0) markNewestForEnter(*_lvlsBtnsParent, last);
}

void KelLevelSelection::UnlockAllLevels() {
    store(KelConstants::kKEYMaxUnlockedLvl, KelConstants::TOTAL_LEVELS - 1);
    UpdateLevelsUI();
}

void KelLevelSelection::UnlockOneLevelByRewardedVideo() {
    playClickSound();
    // The advert's result may arrive after this screen has gone, so the callback tests a Ref
    // instead of using this. The flag is stored either way, and the next UpdateLevelsUI applies
    // it.
    platform::Ref<KelLevelSelection> self(this);
    PexAdsManager::instance().ShowRewardedVideo([self](const std::string& adState, const std::string&) {
        if (adState == "incentivized_result_complete") {
            platform::logInfo("One Level Unlocked");
            store(KelConstants::kKEYUNLOCKONELEVEL, 1);
            if (self) self->UpdateLevelsUI();
        } else if (adState == "incentivized_result_incomplete") {
            platform::logInfo("Fail");
        }
    });
}

void KelLevelSelection::LvlButtonClick(platform::UiButton& btn) {
    if (!btn.interactable) return;  // a locked level makes no sound
    playClickSound();
    int level = 0;
    if (!readButtonTag(btn.object(), "level selection", level)) return;
    // Checked before _selectedLvl is written, so a wrongly numbered button neither changes the
    // selection nor raises OnLvlClicked.
    if (level < 0 || level >= KelConstants::TOTAL_LEVELS) {
        platform::logError("level selection: button " + btn.object().path() + " names level " + std::to_string(level) +
                           ", outside 0.." + std::to_string(KelConstants::TOTAL_LEVELS - 1));
        return;
    }
    KelSessionManager::_selectedLvl = level;
    OnLvlClicked.raise();
    PexAnalyticsManager::instance().LogEvent(PexAnalyticsManager::PexAnalyticsEvent::LevelPlay,
                                             KelSessionManager::_selectedLvl + 1);
}

void KelLevelSelection::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _lvlsBtnsParent, lvlButton);
    d.operation("UpdateLevelsUI", [this] { UpdateLevelsUI(); });
    d.operation("UnlockAllLevels", [this] { UnlockAllLevels(); });
    d.operation("UnlockOneLevelByRewardedVideo", [this] { UnlockOneLevelByRewardedVideo(); });
    d.operation("LvlButtonClick", [this](platform::SceneObject* button) {
        // The scene binds an object, so its button component is looked up here; a null object or
        // one without a button is logged and selects nothing.
        if (auto* btn = button ? button->getComponent<platform::UiButton>() : nullptr) LvlButtonClick(*btn);
        else platform::logError("KelLevelSelection.LvlButtonClick needs a button object");
    });
}
