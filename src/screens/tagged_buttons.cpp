// Every tagged button, by the handlers' own names for the tags.
#include "screens/tagged_buttons.h"

#include "screens/kel_level_complete.h"
#include "screens/kel_level_fail.h"
#include "screens/kel_pause.h"
#include "screens/kel_rate_us.h"
#include "screens/kel_menus_manager.h"

namespace {

// Accepts each handler's own tag type and keeps it as a plain int, so one TaggedButton type can
// hold the tags of every handler.
template <class Tag>
constexpr TaggedButton button(std::string_view object, Tag tag) {
    return {object, int(tag)};
}

using MenuTag = KelMenusManager::MenusBtnsTag;
using ExitTag = KelMenusManager::ExitBtnsTag;

constexpr TaggedButton kMainMenu[] = {
    button("Play", MenuTag::LEVELSELECTION), button("Settings", MenuTag::SETTINGS),
    button("MoreGames", MenuTag::MOREGAMES), button("RateUs", MenuTag::RATEUS),
    button("Exit", MenuTag::EXIT),
};
// These tags belong to a different enum from the main menu's, though the same component handles
// both.
constexpr TaggedButton kExit[] = {button("Stay", ExitTag::STAY), button("Quit", ExitTag::QUIT)};
constexpr TaggedButton kPause[] = {
    button("Restart", KelPause::Button::Restart),
    button("MainMenu", KelPause::Button::MainMenu),
    button("Resume", KelPause::Button::Resume),
};
constexpr TaggedButton kLevelComplete[] = {
    button("Replay", KelLevelComplete::Button::Replay),
    button("MainMenu", KelLevelComplete::Button::MainMenu),
    button("Next", KelLevelComplete::Button::Next),
};
constexpr TaggedButton kLevelFail[] = {
    button("Retry", KelLevelFail::Button::Retry),
    button("MainMenu", KelLevelFail::Button::MainMenu),
};
constexpr TaggedButton kRateUs[] = {
    button("NotNow", KelRateUS::Button::NotNow),
    button("Rate", KelRateUS::Button::Rate),
};

// Each row's last field is a span over one of the arrays above, not a copy. The first two rows
// share a handler but name different operations, so a tag has a meaning only together with its
// operation. Handler and operation names are plain strings the compiler can't check, so renaming
// either means changing it here too.
constexpr TaggedScreen kScreens[] = {
    {"MainMenuScreen", "Menus", "KelMenusManager", "menusButtonClick", kMainMenu},
    {"ExitScreen", "Menus", "KelMenusManager", "exitScreenBtnActions", kExit},
    {"pause_dialog", "Gameplay", "KelPause", "ButtonClick", kPause},
    {"level_complete_dialog", "Gameplay", "KelLevelComplete", "ButtonClick", kLevelComplete},
    {"level_fail_dialog", "Gameplay", "KelLevelFail", "ButtonClick", kLevelFail},
    {"rate_us_dialog", "Gameplay", "KelRateUS", "ButtonClick", kRateUs},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const TaggedScreen> taggedScreens() { return kScreens; }
