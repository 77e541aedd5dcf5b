// The cross-promotion icon presenter: one of the maker's other games at a time, placed per screen.
#pragma once

#include "platform/scene/scene.h"

class CrossPromoClientController : public platform::Component {
    MALLDAY_COMPONENT(CrossPromoClientController)
public:
    enum class ScreeName : int { MainMenu = 0, Loading = 1, GamePlay = 2, ItemSelection = 3 };

    // The surviving presenter, or a placeholder (no scene object) whose calls do nothing.
    static CrossPromoClientController& Instance();
    bool isPlaceholder() const;

    void ShowIcons(ScreeName screen);
    void HideIcons();

    // Whether the icon is placed (scale 1) and for which screen; read by tests and the driver.
    bool iconsShown() const { return iconsShown_; }
    int placedFor() const { return placedFor_; }

    void onWake() override;
    void describe(platform::Describer& d) override;

private:
    bool iconsShown_ = false;
    int placedFor_ = -1;
    static inline platform::Ref<CrossPromoClientController> instance_;
};
