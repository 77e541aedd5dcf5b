// The more-games button: the maker's page in the store of the platform running the game.
#include "screens/kel_more_games.h"

#include <string>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"

// Opens store pages whose addresses are looked up by key in the app configuration, so the code
// holds only key names. An empty address is logged and stops before the opener is reached. The
// button picks its key from the running platform at each press, and on waking it switches its own
// object off where there is no page.
void openStorePage(const char* key) {
    std::string address = platform::appConfig().get(key);
    if (address.empty()) {
        platform::logError(std::string("no store address set under '") + key + "'");
        return;
    }
    platform::urlOpener().open(address);
}

void KelMoreGames::moreAppsButtonAction() {
    switch (platform::application().platform()) {
        case platform::RuntimePlatform::Android: openStorePage("moreGamesAndroid"); break;
        case platform::RuntimePlatform::WebGL: openStorePage("moreGamesWeb"); break;
        case platform::RuntimePlatform::IPhone: openStorePage("moreGamesIos"); break;
        default: break;
    }
}

// Must name the same platforms as moreAppsButtonAction: one added only there keeps its button
// hidden, one added only here shows a button that does nothing.
bool KelMoreGames::opensAPage() {
    switch (platform::application().platform()) {
        case platform::RuntimePlatform::Android:
        case platform::RuntimePlatform::WebGL:
        case platform::RuntimePlatform::IPhone: return true;
        default: return false;
    }
}

void KelMoreGames::onWake() {
    if (!opensAPage()) object().setActive(false);
}

void KelMoreGames::describe(platform::Describer& d) {
    d.operation("moreAppsButtonAction", [this] { moreAppsButtonAction(); });
}
