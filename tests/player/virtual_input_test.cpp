// The on-screen controls: the registry by name, a stick's dead zone, clamp and double tap, a
// button's one-frame edges, keys holding buttons, and a stick and a button held by two fingers.
#include "player/virtual_input.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "player/virtual_analog.h"
#include "player/virtual_button.h"
#include "support/frames.h"

using namespace platform;

namespace {
// Builds sticks and buttons on a canvas and drives them with fingers, keys or axis overrides. The
// controls register under their names during their first frames, so tests create them, call
// step(2), feed input and then read through VirtualInput. Pointer input goes straight to the UI
// system, while button edges and keys need a step to be noticed.
class VirtualInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static and outlives the fixture. Clearing it here and in TearDown keeps
        // one test's controls from answering another test's names.
        VirtualInput::Clear();
        canvasObject = scene.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }
    void TearDown() override { VirtualInput::Clear(); }

    // A stick whose background (200×200, pivot bottom-right) has its bottom-right corner at `corner`.
    VirtualAnalog* stick(std::string name, glm::vec2 corner, std::string x = "Horizontal", std::string y = "Vertical",
                         std::string buttonName = "Sprint") {
        SceneObject* bg = scene.createObject(name, canvasObject);
        bg->addComponent<UiRect>()->place({0, 0}, corner, {200, 200}, {1, 0});
        bg->addComponent<UiImage>();
        auto* a = bg->addComponent<VirtualAnalog>();
        // The names are set before the first frame, because that is when the stick registers
        // itself under them.
        a->inputXAxis = std::move(x);
        a->inputYAxis = std::move(y);
        a->buttonName = std::move(buttonName);
        SceneObject* knob = scene.createObject("Knob", bg);
        // Anchored to the middle of the background, so an anchored position of (0, 0) means the
        // knob is at rest.
        knob->addComponent<UiRect>()->place({0.5f, 0.5f}, {0, 0}, {80, 80});
        // The knob lies over the background and would otherwise catch the finger meant for the
        // stick beneath it.
        knob->addComponent<UiImage>()->raycastTarget = false;
        return a;
    }
    // Unlike the stick, the button is placed by its centre, so a test can press it at the very
    // point it was given.
    VirtualButton* button(std::string name, glm::vec2 centre, std::string inputName) {
        SceneObject* o = scene.createObject(name, canvasObject);
        o->addComponent<UiRect>()->place({0, 0}, centre, {100, 100});
        o->addComponent<UiImage>();
        auto* b = o->addComponent<VirtualButton>();
        b->inputName = std::move(inputName);
        return b;
    }
    glm::vec2 px(glm::vec2 canvasPoint) {
        // Layout runs first, so the conversion uses rectangles that are up to date even when a
        // test has just moved or scaled something.
        ui.layout();
        return canvas->canvasToScreen(canvasPoint);
    }
    // Takes canvas points, so tests do not depend on the window's size. The id tells fingers
    // apart: the same id moves or lifts a finger that is already down.
    void feed(glm::vec2 canvasPoint, bool down, int id = 0) {
        glm::vec2 p = px(canvasPoint);
        ui.feedPointer(p.x, p.y, down, id);
    }
    void step(int frames = 1) {
        runFrames(engine, frames);
    }
    // Adding 0.5 rounds to the nearest frame; without it a product just under 18 for 0.3 s would
    // be cut to 17.
    void wait(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    // Relies on the knob being the first child that stick() gives the background.
    glm::vec2 knobPosition(VirtualAnalog* a) { return a->object().child(0)->getComponent<UiRect>()->anchoredPosition; }

    // Members are initialised in this order, and it matters: the systems are installed into the
    // engine, and the scene is created after them.
    Engine engine;
    // The on-screen controls: the keys they stand beside and the widgets they are.
    UiSystem& ui = *installSystems(engine, {.facilities = Facility::Input | Facility::Widgets}).ui;
    Scene& scene = engine.scenes().createEmpty("Controls");
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
}  // namespace

// Asking for an unknown name has to be harmless, and removing one reports false instead of
// failing.
TEST_F(VirtualInputTest, NamesNobodyRegisteredReadZeroAndFalse) {
    EXPECT_EQ(VirtualInput::GetAxis("Nobody"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxisRaw("Nobody"), 0.0f);
    EXPECT_FALSE(VirtualInput::GetButton("Nobody"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Nobody"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Nobody"));
    EXPECT_FALSE(VirtualInput::GetKey("Nobody"));
    EXPECT_FALSE(VirtualInput::RemoveAxis("Nobody"));
    EXPECT_FALSE(VirtualInput::RemoveButton("Nobody"));
}

TEST_F(VirtualInputTest, LaterRegistrationWinsAndRemovalForgets) {
    VirtualAnalog* first = stick("First", {300, 250});
    VirtualAnalog* second = stick("Second", {700, 250});
    step(2);  // first frames register both, the second last
    first->stickPosition = {0.5f, 0};
    second->stickPosition = {-0.8f, 0};
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.8f);
    // Adding a name again replaces its holder, so the first stick takes over from the second.
    VirtualInput::AddAxis("Horizontal", first);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    EXPECT_TRUE(VirtualInput::RemoveAxis("Horizontal"));
    // Removal does not bring back the control that held the name before; the name is simply gone,
    // which is why the second removal reports false.
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(VirtualInput::RemoveAxis("Horizontal"));
    // A control destroyed with its object reads as absent, not as freed memory.
    second->object().destroy();
    // A frame lets the engine carry out the destruction. "Vertical" and "Sprint" were still
    // registered to the second stick, so both reads go through a name whose control no longer
    // exists.
    step();
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(VirtualInput::GetButton("Sprint"));
}

TEST_F(VirtualInputTest, StickFollowsThePointerWithinItsCircleAndLetsGo) {
    VirtualAnalog* a = stick("Stick", {300, 250});  // background spans x 100..300, y 250..450
    a->sensitivity = 2.0f;
    step(2);
    feed({250, 350}, true);  // halfway right of centre
    // The centre is at x 200 and the half width is 100, so x 250 gives (250 - 200) / 100 = 0.5,
    // which the sensitivity of 2 then doubles.
    EXPECT_NEAR(a->stickPosition.x, 0.5f * 2.0f, 1e-3f);
    EXPECT_NEAR(a->stickPosition.y, 0.0f, 1e-3f);
    // The knob travels at most a third of the background's width, 200 / 3, and ignores the
    // sensitivity: half way is about 33.3.
    EXPECT_NEAR(knobPosition(a).x, 0.5f * 200 / 3, 0.1f);
    feed({900, 900}, true);  // far outside, up and right
    EXPECT_NEAR(glm::length(a->stickPosition), 2.0f, 1e-3f) << "clamped to 1, then the sensitivity";
    EXPECT_NEAR(glm::length(knobPosition(a)), 200.0f / 3, 0.1f) << "the knob stays on its circle";
    // A drag that cannot be placed (the stick squashed to nothing) keeps the value, not doubles it.
    glm::vec2 held = a->stickPosition;
    // At zero scale a screen point cannot be turned into a place on the stick. Two drags are fed
    // because a value multiplied by the sensitivity again would grow with each one.
    a->object().getComponent<UiRect>()->setScale({0.0f, 0.0f});
    feed({250, 350}, true);
    feed({260, 350}, true);
    EXPECT_EQ(a->stickPosition, held);
    a->object().getComponent<UiRect>()->setScale({1.0f, 1.0f});
    feed({900, 900}, false);
    EXPECT_EQ(a->stickPosition, glm::vec2(0.0f));
    EXPECT_EQ(knobPosition(a), glm::vec2(0.0f));
}

TEST_F(VirtualInputTest, DeadZoneInversionAndRawValues) {
    VirtualAnalog* a = stick("Stick", {300, 250});
    step(2);
    // Positions are written straight to the stick and read without a step, since the reads work on
    // the current value. Both parts lie inside the dead zone, which the raw read ignores: it gives
    // only the sign.
    a->stickPosition = {0.015f, 0.01f};
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(VirtualInput::GetAxisRaw("Vertical"), 1.0f);
    a->stickPosition = {0.3f, -0.6f};
    // Inversion applies to both kinds of read: -0.6 becomes 0.6, and its raw value becomes 1
    // instead of -1.
    a->invertY = true;
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.6f);
    EXPECT_EQ(VirtualInput::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Sprint"), 0.0f) << "the button's name is not an axis of the stick";
}

TEST_F(VirtualInputTest, DoubleTapPressesTheStickButtonUntilRelease) {
    struct Case {
        const char* what;
        std::vector<double> gaps;  // seconds between the presses (each press released at once)
        bool pressed;
    };
    // The third row shows that the gap is measured from the latest press, not from the first: 0.5
    // s is too long, but the 0.3 s after it counts as a double tap.
    const Case cases[] = {
        {"0.3 s apart", {0.3}, true},
        {"0.5 s apart", {0.5}, false},
        {"a third within 0.4 s of the second", {0.5, 0.3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case builds a new stick under the same names, so the registry is emptied first.
        VirtualInput::Clear();
        VirtualAnalog* a = stick(c.what, {300, 250});
        step(2);
        // Keeps the first press of a case well clear of anything earlier that could pair with it
        // as a double tap.
        wait(1.0);
        feed({200, 350}, true);
        feed({200, 350}, false);
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            // Each earlier press is released without a frame in between, so this wait is the whole
            // time between two presses: 0.3 s is 18 frames and 0.5 s is 30.
            wait(c.gaps[i]);
            feed({200, 350}, true);
            if (i + 1 < c.gaps.size()) feed({200, 350}, false);  // the last press stays down
        }
        EXPECT_EQ(VirtualInput::GetButton("Sprint"), c.pressed);
        EXPECT_EQ(VirtualInput::GetAxisRaw("Sprint"), c.pressed ? 1.0f : 0.0f);
        feed({200, 350}, false);
        EXPECT_FALSE(VirtualInput::GetButton("Sprint")) << "releasing always clears it";
        // Removes the stick, so it cannot take the touches meant for the next one, which stands in
        // the same place.
        a->object().destroy();
        step();
    }
}

TEST_F(VirtualInputTest, ButtonEdgesLastOneFrameEach) {
    VirtualButton* b = button("Jump", {640, 360}, "Jump");
    step(2);
    feed({640, 360}, true);
    // The finger is already down, but the button turns that into an edge only when a frame runs.
    step();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_EQ(VirtualInput::GetAxisRaw("Jump"), 1.0f) << "a held button drives an axis-style read";
    step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetKey("Jump"));
    // Counts the frames the button has been held: the one with the down edge and the one after it.
    EXPECT_EQ(b->frames, 2);
    feed({640, 360}, false);
    step();
    // The up edge has a frame to itself, in which the button already reads as not held.
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    step();
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
    // Pressed and released between two frames: never seen.
    feed({640, 360}, true);
    feed({640, 360}, false);
    step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
}

TEST_F(VirtualInputTest, KeysHoldAButtonAndAQuickTapIsSeen) {
    VirtualButton* b = button("Jump", {640, 360}, "Jump");
    b->keys = {"space"};
    step(2);
    // The key goes down and up before any frame runs. Unlike the same quick tap with a finger,
    // this one is kept: the down edge shows in the next frame and the up edge in the one after.
    input().feedKey("space", true);
    input().feedKey("space", false);
    step();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    step();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    input().feedKey("space", true);
    step(3);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    feed({640, 360}, true);  // the finger too; letting one go keeps it held
    // Key and finger hold the button independently, so it is let go only when neither holds it.
    input().feedKey("space", false);
    step();
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    feed({640, 360}, false);
    // No step is needed here: with the key already up, lifting the finger clears the held state at
    // once.
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

TEST_F(VirtualInputTest, AStickAndAButtonHeldByTwoFingers) {
    VirtualAnalog* a = stick("Stick", {300, 250});
    button("Jump", {1100, 150}, "Jump");
    step(2);
    feed({300, 350}, true, 0);   // finger 0: the stick's right edge
    feed({1100, 150}, true, 1);  // finger 1: the button
    step();
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-3f);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    // Lifting finger 1 must end only what finger 1 pressed.
    feed({1100, 150}, false, 1);
    step();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-3f) << "the stick's finger still holds it";
    // Finger 0 is still tracked after the other one has left: at x 250 the stick gives (250 - 200)
    // / 100 = 0.5.
    feed({250, 350}, true, 0);
    EXPECT_NEAR(a->stickPosition.x, 0.5f, 1e-3f);
}

TEST_F(VirtualInputTest, KeysMoveTheStickWhileNoPointerHoldsIt) {
    VirtualAnalog* a = stick("Stick", {300, 250});
    // These are the axes the stick reads from the engine's input. They share their names with the
    // axes it offers through VirtualInput, but the two are looked up in different places.
    a->keyXAxis = "Horizontal";
    a->keyYAxis = "Vertical";
    step(2);
    input().setAxisOverride("Vertical", 1.0f);
    input().setAxisOverride("Horizontal", 1.0f);
    step();
    // Both axes at 1 would have a length of about 1.41. Scaled back to 1, each part is about
    // 0.707, hence the limit of 0.7 below.
    EXPECT_NEAR(glm::length(a->stickPosition), 1.0f, 1e-3f) << "a diagonal is kept to the circle";
    EXPECT_GT(VirtualInput::GetAxis("Vertical"), 0.7f);
    // The overrides are set to 0, not removed, so the axes certainly read 0 and the stick has to
    // return to the middle without a pointer release.
    input().setAxisOverride("Vertical", 0.0f);
    input().setAxisOverride("Horizontal", 0.0f);
    step();
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
}
