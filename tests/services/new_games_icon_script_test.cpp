// The menu's rotating new-game buttons and their store pop-up.
#include "services/new_games_icon_script.h"
#include "platform/system/url_opener.h"
#include "services/services_fixture.h"

namespace {

// Checks the button rotation against simulated time and the pop-up against the recorded store
// links. The fixture adds nothing of its own: each test creates the script and hands it just the
// buttons or the panel it needs.
class NewGamesTest : public ServicesFixture {};

TEST_F(NewGamesTest, FirstButtonNineSecondsThenEachNineAndTheFirstFifteen) {
    auto* script = make<NewGamesIconScript>("NewGames");
    std::vector<platform::SceneObject*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(scene->createObject("Game" + std::to_string(i)));
        buttons.back()->setActive(i == 0);
        script->NewGameButtons.emplace_back(buttons.back());
    }
    // Gives the lowest active button, or -1 when none is showing.
    auto shown = [&] {
        for (int i = 0; i < 4; ++i)
            if (buttons[std::size_t(i)]->activeSelf()) return i;
        return -1;
    };
    // Lets the script start before time is measured, so the steps below count from its first
    // button.
    frames(1);
    // (seconds from the start, button shown): 0 for 9 s, 1..3 for 9 s each, then 0 for 15 s.
    struct Step {
        double at;
        int button;
    } steps[] = {{8.9, 0}, {9.1, 1}, {17.9, 1}, {18.1, 2}, {27.1, 3}, {36.1, 0}, {50.9, 0}, {51.1, 1}};
    double now = 0.0;
    for (const Step& s : steps) {
        // Steps hold absolute times, so the clock moves by the difference: from 8.9 to 9.1 is 0.2
        // s.
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(shown(), s.button) << "at " << s.at << " s";
    }
}

TEST_F(NewGamesTest, PopUpOpensTheChosenGamesStorePage) {
    auto* script = make<NewGamesIconScript>("NewGames");
    platform::SceneObject* popup = scene->createObject("Popup");
    popup->setActive(false);
    script->newGamePopupPannel = popup;
    script->OpenNewGameMarket("com.pex.bike_rush");
    EXPECT_TRUE(popup->activeSelf());
    script->downloadLater();
    EXPECT_FALSE(popup->activeSelf());
    // Chosen again because the pop-up was closed; downloadNow() takes no name and uses the one
    // given here.
    script->OpenNewGameMarket("com.pex.bike_rush");
    script->downloadNow();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(platform::urlOpener().opened().back(), "market://details?id=com.pex.bike_rush");
    script->OpenNewGameMarket("x&id=other#top");
    script->downloadNow();
    EXPECT_EQ(platform::urlOpener().opened().back(), "market://details?id=x%26id%3Dother%23top") << "one query value";
}

}  // namespace
