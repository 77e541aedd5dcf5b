// Rotating the new-game buttons: 9 seconds each, 15 for the first from its second turn on.
#include "services/new_games_icon_script.h"

#include "platform/base/log.h"
#include "platform/net/url_escape.h"
#include "platform/system/url_opener.h"

// Runs the rotation as a chain of delayed calls: each turn hides one button, shows the next and
// schedules the following turn. Separately, choosing a game opens the pop-up and stores its
// package name, which stays until another choice replaces it. Accepting then builds the store
// address from that stored name, so a choice must come before the acceptance.
void NewGamesIconScript::onFirstFrame() { invoke("ChangeNewGameIcons", 9.0); }

void NewGamesIconScript::ChangeNewGameIcons() {
    platform::logInfo("ChangeNewGameIcons()");
    int count = int(NewGameButtons.size());
    // Returning here schedules nothing, so an empty list ends the rotation.
    if (count == 0) return;
    if (NewGameIconIndex < 0 || NewGameIconIndex >= count) NewGameIconIndex = 0;
    // Hiding comes before showing, so a list of one button ends the turn with that button visible.
    if (auto& current = NewGameButtons[std::size_t(NewGameIconIndex)]) current->setActive(false);
    // With three buttons, index 2 wraps to (2 + 1) % 3 = 0, which gives the first button its
    // longer turn.
    NewGameIconIndex = (NewGameIconIndex + 1) % count;
    if (auto& next = NewGameButtons[std::size_t(NewGameIconIndex)]) next->setActive(true);
    invoke("ChangeNewGameIcons", NewGameIconIndex == 0 ? 15.0 : 9.0);
}

void NewGamesIconScript::OpenNewGameMarket(const std::string& name) {
    if (newGamePopupPannel) newGamePopupPannel->setActive(true);
    packageName = name;
}

void NewGamesIconScript::downloadLater() {
    if (newGamePopupPannel) newGamePopupPannel->setActive(false);
}

void NewGamesIconScript::downloadNow() {
    if (newGamePopupPannel) newGamePopupPannel->setActive(false);
    // The name is one query value of the store address: escaped, it cannot add others.
    platform::urlOpener().open("market://details?id=" + platform::escapeUrlComponent(packageName));
}

void NewGamesIconScript::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, newGamePopupPannel, NewGameButtons, NewGameIconIndex, packageName);
    d.operation("OpenNewGameMarket", [this](std::string name) { OpenNewGameMarket(name); });
    d.operation("downloadLater", [this] { downloadLater(); });
    d.operation("downloadNow", [this] { downloadNow(); });
    d.operation("ChangeNewGameIcons", [this] { ChangeNewGameIcons(); });
}
