// Every screen of the game read as the player sees it, in the window shapes of phones and
// desktops and at each of the player's text sizes: each text fits its widget (wrapped as the
// painter wraps it) and nothing is drawn outside the window.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "app/game_setup.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/render/font.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"
#include "state/player_options.h"
#include "support/frame_time.h"
#include "support/frames.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/widgets.h"

namespace {

// Puts each screen up in a headless game and measures what the UI would draw, without comparing
// pictures. A test loads a scene, brings a screen up with show or press, and hands it to
// checkScreen, which renders it in each window shape, reads the draw list and passes the texts on
// to checkText. The text size is the test parameter, so each test runs once per size. The level
// comes from a static in KelSessionManager, which has to be set before the Gameplay scene loads.
struct Shape {
    const char* name;
    int width, height;
};
// Both 19.5:9 entries have the same ratio (2340/1080 = 1560/720 = 2.17) at different pixel sizes,
// so they differ in scale alone.
constexpr Shape kShapes[] = {
    {"16:9 1280x720", 1280, 720}, {"19.5:9 phone", 2340, 1080}, {"4:3", 960, 720}, {"19.5:9 small", 1560, 720}};

// The player's text size, in percent.
class ReadableScreensTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
        // Set before any scene loads, so a test's screens start out at the size under test.
        PlayerOptions::setTextSize(GetParam());
    }
    // The selected level is static and outlives the fixture, so it goes back to 0 for the next
    // test. Settings close before the members, the temp folder among them, are destroyed.
    void TearDown() override {
        KelSessionManager::_selectedLvl = 0;
        platform::settings().close();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with
    // whatever scene is there.
    void load(const char* scene) {
        ASSERT_TRUE(engine.scenes().loadNow(scene));
        frames(2);
    }
    void frames(int n) { runFrames(engine, n); }
    // Also hides a widget when active is false. The frame that follows lets the change take effect
    // before anything is measured.
    void show(const char* path, bool active = true) {
        platform::SceneObject* o = engine.scenes().find(path);
        ASSERT_TRUE(o) << path;
        o->setActive(active);
        frames(1);
    }
    void press(const char* path) {
        pressWidgetChecked(engine, *ui, path);
        frames(1);
    }

    // Checks what is on screen now in every window shape.
    void checkScreen(const std::string& screen) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(screen + " in " + shape.name);
            ui->setWindowSize(shape.width, shape.height);
            ui->render();
            int texts = 0;
            for (const platform::UiDrawCommand& command : ui->widgetDrawList().commands) {
                // Stays null for a command that is neither image, box nor text; such commands are
                // skipped below.
                const platform::PixelRect* r = nullptr;
                if (auto* image = std::get_if<platform::ImageCommand>(&command)) r = &image->quad.rect;
                if (auto* box = std::get_if<platform::BoxCommand>(&command)) r = &box->quad.rect;
                if (auto* text = std::get_if<platform::TextCommand>(&command)) {
                    r = &text->quad.rect;
                    // Empty texts are not counted, so a screen whose labels are all blank fails
                    // the check after the loop.
                    if (!text->text.empty()) ++texts;
                    checkText(*text);
                }
                if (!r) continue;
                // One pixel of slack on each side absorbs rounding: in a 1280 wide window a right
                // edge at 1281 passes and one at 1282 fails.
                EXPECT_TRUE(r->x >= -1 && r->y >= -1 && r->x + r->width <= shape.width + 1 &&
                            r->y + r->height <= shape.height + 1)
                    << "outside the window: " << r->x << "," << r->y << " " << r->width << "x" << r->height;
            }
            EXPECT_GT(texts, 0) << "nothing to read";
        }
        // Later presses and frames run in this one window size, not in the last shape checked.
        ui->setWindowSize(1280, 720);
    }
    void checkText(const platform::TextCommand& text) {
        if (text.text.empty()) return;
        // Measures with the size and weight of the draw command itself, so any scaling for the
        // player's text size is already in it.
        const platform::TextStyle style{
            .size = text.fontSize, .weight = text.bold ? platform::FontWeight::Bold : platform::FontWeight::Regular};
        const platform::PixelRect& r = text.quad.rect;
        std::vector<std::string> lines = fonts.wrap(text.text, r.width, style);
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, fonts.measure(line, style).x);
        // A word longer than the line is broken inside: that is a text that does not fit either.
        std::size_t words = 1 + std::count(text.text.begin(), text.text.end(), ' ');
        // Wrapping only at spaces gives at most one line per word: "Level One" may take two lines,
        // and a third means a word was split.
        EXPECT_LE(lines.size(), words) << "'" << text.text << "' breaks inside a word";
        EXPECT_LE(widest, r.width + 1) << "'" << text.text << "' is wider than its widget";
        // Three lines of 20 pixels need 60: a widget 59 high still passes with the pixel of slack,
        // one 58 high does not.
        EXPECT_LE(fonts.lineHeight(style) * float(lines.size()), r.height + 1)
            << "'" << text.text << "' (" << lines.size() << " lines) is taller than its widget";
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
    platform::FontLibrary fonts;
};

TEST_P(ReadableScreensTest, MenusScreens) {
    // Progress is stored before the scenes load, with three stars for each level under the keys
    // "0_Star_", "1_Star_" and so on.
    platform::settings().setInt(KelConstants::kKEYMaxUnlockedLvl, 26);
    for (int i = 0; i < KelConstants::TOTAL_LEVELS; ++i) platform::settings().setInt(std::to_string(i) + "_Star_", 3);
    load("Splash");
    checkScreen("splash");
    load("Menus");
    checkScreen("main menu");
    const char* screens[] = {"MenusUI/SettingsScreen", "MenusUI/OptionsScreen",  "MenusUI/KeysScreen",
                             "MenusUI/ExitScreen",     "MenusUI/LevelSelection", "MenusUI/RateUsScreen",
                             "MenusUI/LoadingImage"};
    for (const char* screen : screens) {
        show("MenusUI/MainMenuScreen", false);
        show(screen);
        checkScreen(screen);
        // Hidden again before the next turn, or its texts and boxes would be measured along with
        // the next screen's.
        show(screen, false);
    }
}

// A shopping level shows the way pointer from the first frame of play, before its canvas is known.
TEST_P(ReadableScreensTest, FirstFrameOfPlayInAShoppingLevel) {
    KelSessionManager::_selectedLvl = 2;
    load("Gameplay");
    // The press runs exactly one frame. Running more before the check would miss the state this
    // test is about.
    press("HUD/ObjectiveScreen/Panel/OK");
    checkScreen("the first frame of play in a shopping level");
}

TEST_P(ReadableScreensTest, GameplayScreensAndEveryObjective) {
    for (int level = 0; level < KelConstants::TOTAL_LEVELS; ++level) {
        KelSessionManager::_selectedLvl = level;
        load("Gameplay");
        checkScreen("objective of level index " + std::to_string(level));
    }
    // The loop leaves the last level loaded with its objective still open, so the checks from here
    // on are made in that level.
    press("HUD/ObjectiveScreen/Panel/OK");
    checkScreen("in play on foot");
    SwitchState::OnControlModeChanged.raise(SwitchState::type::car);
    show("HUD/MainUI/ParkingImage");
    show("HUD/MainUI/ShoppingTip");
    frames(1);
    checkScreen("in play in a car");
    const char* dialogs[] = {"HUD/PauseScreen",         "HUD/ObjectivesBtnScreen", "HUD/LevelFailScreen",
                             "HUD/LevelCompleteScreen", "HUD/RateUsScreen",        "HUD/LoadingScreen"};
    for (const char* dialog : dialogs) {
        show(dialog);
        checkScreen(dialog);
        // Compared as a std::string because == on two char pointers would compare addresses. The
        // level-complete screen stays up, so the rate-us check that follows measures both
        // together.
        if (std::string(dialog) != "HUD/LevelCompleteScreen") show(dialog, false);  // rate-us opens over it
    }
}

// The sizes grow the text as far as each widget holds it: at 150% the settings title is drawn larger.
TEST_P(ReadableScreensTest, TextGrowsWithTheSize) {
    load("Menus");
    show("MenusUI/MainMenuScreen", false);
    show("MenusUI/SettingsScreen");
    ui->render();
    // Stays 0 if no text reads "Settings", which then fails the comparison below.
    float title = 0;
    for (const platform::UiDrawCommand& command : ui->widgetDrawList().commands)
        if (auto* text = std::get_if<platform::TextCommand>(&command); text && text->text == "Settings")
            title = text->fontSize;
    // Expects 58 at 100%, 72.5 at 125% and 87 at 150%, so a title held back by its widget fails
    // here.
    EXPECT_NEAR(title, 58.0f * float(GetParam()) / 100.0f, 0.5f) << "the title's own size is 58";
}

// The generator puts the percentage in the test's name, as in
// TextSizes/ReadableScreensTest.MenusScreens/150.
INSTANTIATE_TEST_SUITE_P(TextSizes, ReadableScreensTest, ::testing::Values(100, 125, 150),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
