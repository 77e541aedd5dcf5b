// A menu's rotating new-game buttons, each asking in a pop-up whether to open its store page.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"

class NewGamesIconScript : public platform::Component {
    MALLDAY_COMPONENT(NewGamesIconScript)
public:
    platform::Ref<platform::SceneObject> newGamePopupPannel;
    std::vector<platform::Ref<platform::SceneObject>> NewGameButtons;
    int NewGameIconIndex = 0;
    std::string packageName;

    void OpenNewGameMarket(const std::string& name);
    void downloadLater();
    void downloadNow();
    void ChangeNewGameIcons();

    void onFirstFrame() override;
    void describe(platform::Describer& d) override;
};
