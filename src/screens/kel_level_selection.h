// The level-selection screen: a button a level (written into the scene from the level table),
// opened in order as levels are completed, with the unlock-all and the one-more-level-for-a-
// rewarded-video paths.
#pragma once

#include <string>

#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"

class KelLevelSelection : public platform::Component {
    MALLDAY_COMPONENT(KelLevelSelection)
public:
    using ClickAction = platform::StaticEvent<>;
    // Raised when an unlocked level is chosen, once KelSessionManager::_selectedLvl holds it.
    static inline ClickAction OnLvlClicked;

    // Child i is the button of level index i; each has a "Text" child and Star1, Star2, ... marks.
    platform::Ref<platform::SceneObject> _lvlsBtnsParent;
    std::string lvlButton;  // the sprite of an unlocked level button

    // Applies pending unlocks and opens every unlocked button; it never locks one again.
    void UpdateLevelsUI();
    void UnlockAllLevels();
    void UnlockOneLevelByRewardedVideo();
    void LvlButtonClick(platform::UiButton& btn);

    void onEnable() override { UpdateLevelsUI(); }
    void describe(platform::Describer& d) override;
};
