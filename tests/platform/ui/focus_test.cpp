// The keyboard and pad focus: moving between the widgets a press would reach, clicking and
// stepping what holds it, its outline; and the slider under the pointer.
#include <gtest/gtest.h>

#include <variant>

#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Move = UiSystem::FocusMove;

// Fixture for keys that move a focus. The members below depend on their order: input and keys are
// taken from systems, which must be installed first, and keys dereferences buttonKeys, so dropping
// that facility would break construction.
class FocusTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        keys.bind(Key::Return, "confirm");
        keys.bindFocus(Key::Tab, Move::Next);
        keys.bindFocus(Key::Right, Move::Right);
        keys.bindFocus(Key::Left, Move::Left);
        keys.bindFocus(Key::Down, Move::Down);
        // Return now has two meanings: it clicks the focused widget if there is one, and otherwise
        // falls back to the button marked "confirm".
        keys.bindFocusActivate(Key::Return);
        // A row of two buttons over a slider; a confirm button; one not focusable.
        play = button("Play", {400, 500}, {200, 80});
        quit = button("Quit", {800, 500}, {200, 80});
        hud = button("Hud", {100, 650}, {80, 80});
        // This button lies highest and furthest left, so the first Tab would land on it if
        // focusable were ignored.
        hud->focusable = false;
        // The track spans x 400 to 800, so with a range of 0 to 100 each value is 4 canvas units
        // wide.
        SceneObject* track = widget("Volume", {600, 300}, {400, 60});
        slider = track->addComponent<UiSlider>();
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        slider->step = 10;
        slider->setValueQuietly(50);
        slider->onValueChanged.subscribe(this, [this](UiSlider& s) { heard.push_back(s.value()); });
        ok = button("Ok", {600, 120}, {200, 80});
        ok->keys = {"confirm"};
    }
    // Both edges are fed before a single step, so a press must count even when the key is already
    // up by the time the frame runs.
    void tap(Key key) {
        input->feedKey(key, true);
        input->feedKey(key, false);
        step();
    }
    std::string focused() {
        SceneObject* o = ui.focusedWidget();
        return o ? o->name() : "";
    }
    // Renders first, so that the counted list shows the focus as it is now and not as of the last
    // step.
    int outlines() {
        ui.render();
        int n = 0;
        for (const UiDrawCommand& c : ui.widgetDrawList().commands)
            if (auto* box = std::get_if<BoxCommand>(&c); box && box->border == UiSystem::kFocusColor) ++n;
        return n;
    }

    // Keys against the scenes' buttons: no widgets system, since nothing here is pointed at.
    InstalledSystems systems = installSystems(engine, {.facilities = Facility::Input | Facility::ButtonKeys});
    InputSystem* input = systems.input;
    ButtonKeys& keys = *systems.buttonKeys;
    UiButton *play = nullptr, *quit = nullptr, *hud = nullptr, *ok = nullptr;
    UiSlider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(FocusTest, ArrowsAndTabMoveTheFocusOverWhatAPressWouldReachAndEnterClicksIt) {
    EXPECT_EQ(outlines(), 0) << "no focus is shown until the player moves it";
    tap(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"}) << "without a focus Enter confirms as before";

    tap(Key::Tab);
    EXPECT_EQ(focused(), "Play") << "the first move starts at the top left, passing the unfocusable button";
    EXPECT_EQ(outlines(), 1);
    tap(Key::Right);
    EXPECT_EQ(focused(), "Quit");
    tap(Key::Right);
    EXPECT_EQ(focused(), "Quit") << "nothing further right";
    // Down need not line up exactly: from Quit at x 800 it reaches the slider centred at x 600.
    tap(Key::Down);
    EXPECT_EQ(focused(), "Volume");
    tap(Key::Tab);
    EXPECT_EQ(focused(), "Ok");
    tap(Key::Tab);
    EXPECT_EQ(focused(), "Play") << "Tab goes round";
    tap(Key::Return);
    EXPECT_EQ(clicks.back(), "Play") << "Enter clicks the focused button, not the confirm one";
    EXPECT_EQ(clicks.size(), 2u);

    // A dialog over everything: the focus cannot stay under its shade.
    SceneObject* dialog = scene.createObject("Dialog", canvasObject);
    // The shade has no button, yet its image covers all the widgets below. The focus is asked for
    // before any further tap, so losing it must not wait for a key.
    widget("Shade", {640, 360}, {1280, 720}, dialog);
    button("Close", {640, 360}, {200, 80}, dialog);
    EXPECT_EQ(focused(), "") << "a covered widget loses the focus";
    EXPECT_EQ(outlines(), 0);
    tap(Key::Tab);
    EXPECT_EQ(focused(), "Close");
}

TEST_F(FocusTest, SlidersStepWithLeftAndRightAndFollowThePointer) {
    tap(Key::Tab);
    tap(Key::Down);
    ASSERT_EQ(focused(), "Volume");
    tap(Key::Right);
    tap(Key::Right);
    tap(Key::Left);
    // 50 + 10 + 10 - 10 = 60.
    EXPECT_FLOAT_EQ(slider->value(), 60.0f) << "Left and Right step the slider instead of moving the focus";
    EXPECT_EQ(focused(), "Volume");
    // Eight steps of 10 from 60 would give 140.
    for (int i = 0; i < 8; ++i) tap(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f) << "clamped at its end";

    // Drops the values heard from the key steps, leaving only those the pointer causes.
    heard.clear();
    down({400 + 100, 300});  // a quarter of the way along the track
    // The press alone sets the value, before any drag. 25 is no multiple of step, so step applies
    // to the keys and not to the pointer.
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    // 300.4 of 400 units is 75.1, which wholeNumbers rounds to 75.
    feed({400 + 300.4f, 300}, true, 0);
    EXPECT_FLOAT_EQ(slider->value(), 75.0f) << "dragging follows the pointer, rounded to whole numbers";
    // x 2000 is outside the canvas as well as the track; the slider keeps following the pointer
    // that pressed it.
    feed({2000, 300}, true, 0);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f) << "past the end is the end";
    up({2000, 300});
    // The release adds no fourth entry, since the value is already 100.
    EXPECT_EQ(heard, (std::vector<float>{25.0f, 75.0f, 100.0f}));
    slider->setValueQuietly(40);
    EXPECT_EQ(heard.size(), 3u) << "a screen showing a stored value tells nobody";
}

}  // namespace
}  // namespace uitest
