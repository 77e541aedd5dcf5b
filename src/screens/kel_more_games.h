// The more-games button of the main menu, and the store pages it opens.
#pragma once

#include "platform/scene/scene.h"

// Opens the store address set under `key` in the build's settings (assets/config/app.json); an
// unset address is an error line and opens nothing.
void openStorePage(const char* key);

// A more-games button: the maker's developer page in the running platform's store. On a platform
// without one (the desktop) the button would do nothing, so its object hides itself.
class KelMoreGames : public platform::Component {
    MALLDAY_COMPONENT(KelMoreGames)
public:
    void moreAppsButtonAction();
    // Whether the running platform has a store page to open.
    static bool opensAPage();
    void onWake() override;
    void describe(platform::Describer& d) override;
};
