// The main menu of the "Menus" scene: its buttons by tag, the screens reached from it, and the
// hand-over to "Gameplay" when a level is chosen.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"

class KelMenusManager : public platform::Component {
    MALLDAY_COMPONENT(KelMenusManager)
public:
    // The number in each main-menu button's tag.
    enum class MenusBtnsTag : int {
        MAINMENU = 0,
        SETTINGS = 1,
        EXIT = 2,
        LEVELSELECTION = 3,
        SHOP = 4,
        MOREGAMES = 5,
        RATEUS = 6,
    };

    // The number in each exit-screen button's tag: Stay goes back to the main menu, any other quits.
    enum class ExitBtnsTag : int {
        STAY = 0,
        QUIT = 1,
    };

    using ObjectRef = platform::Ref<platform::SceneObject>;
    ObjectRef _mainmenuScreen;  // the menu buttons
    ObjectRef _settingsScreen;  // sound and music switches
    ObjectRef _exitScreen;      // quit confirmation
    ObjectRef _levelSelection;  // the level buttons
    ObjectRef _rateUsScreen;    // asks for a rating
    ObjectRef _loadingImage;    // shown while "Gameplay" loads

    void menusButtonClick(platform::UiButton& btn);
    void backToMainMenuFrom(platform::SceneObject& fromGameObj);
    void exitScreenBtnActions(platform::UiButton& btn);  // by ExitBtnsTag
    void GoToRateUs();
    void KelLevelSelection_OnLvlClicked();

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;
};
