// Window mouse and touch events reaching the widgets and the input system in drawable pixels:
// HiDPI points converted, fingers told apart (the first one is the same pointer in both), SDL's
// mouse copies of touches dropped, a press cut off by losing focus clicking nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/render/window_input.h"
#include "platform/ui/ui_fixture.h"

namespace {

using namespace platform;

// A HiDPI window: 640 x 360 points drawn on 1280 x 720 pixels.
const WindowInput::Metrics kHiDpi{{640, 360}, {1280, 720}};

SDL_Event mouseButton(glm::vec2 points, bool down, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = int(points.x);
    e.button.y = int(points.y);
    return e;
}

SDL_Event mouseMove(glm::vec2 points, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = int(points.x);
    e.motion.y = int(points.y);
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, glm::vec2 pixels, glm::vec2 windowPixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixels.x / windowPixels.x;
    e.tfinger.y = pixels.y / windowPixels.y;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// Records the pointer ids a widget hears, as a stick would.
class PointerLog final : public Component, public PointerHandler {
    MALLDAY_COMPONENT(PointerLog)
public:
    void describe(Describer&) override {}
    void onPointerDown(const PointerEvent& e) override { downs.push_back(e.pointerId); }
    void onPointerUp(const PointerEvent& e) override { ups.push_back(e.pointerId); }
    std::vector<int> downs, ups;
};

class WindowInputTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ok = button("Ok", {300, 300}, {100, 60});
        stick = widget("Stick", {900, 300}, {200, 200})->addComponent<PointerLog>();
    }
    // The point SDL reports for a canvas point on the HiDPI window.
    glm::vec2 points(glm::vec2 canvasPoint) { return px(canvasPoint) / 2.0f; }
    void feed(const SDL_Event& e) { bridge.feed(e, kHiDpi, input, &ui); }

    InputSystem* input = installInput(engine);
    WindowInput bridge;
    UiButton* ok = nullptr;
    PointerLog* stick = nullptr;
};

TEST_F(WindowInputTest, MouseInPointsPressesTheWidgetDrawnUnderItInPixels) {
    feed(mouseMove(points({300, 300})));
    EXPECT_TRUE(clicks.empty()) << "a move with no button held is nothing to the widgets";
    feed(mouseButton(points({300, 300}), true));
    feed(mouseButton(points({300, 300}), false));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    step();
    EXPECT_NEAR(input->pointerPosition().x, px({300, 300}).x, 1.0f) << "input reads pixels too";
    EXPECT_NEAR(input->pointerPosition().y, px({300, 300}).y, 1.0f);

    // Unconverted, the same point would land on nothing; other buttons and the touch copies of
    // finger events do not press at all.
    ui.feedPointer(points({300, 300}).x, points({300, 300}).y, true);
    ui.feedPointer(points({300, 300}).x, points({300, 300}).y, false);
    feed(mouseButton(points({300, 300}), true, SDL_BUTTON_RIGHT));
    feed(mouseButton(points({300, 300}), false, SDL_BUTTON_RIGHT));
    feed(mouseButton(points({300, 300}), true, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(mouseButton(points({300, 300}), false, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    // A drag off the button lets go of it.
    feed(mouseButton(points({300, 300}), true));
    feed(mouseMove(points({600, 600})));
    feed(mouseMove(points({300, 300})));
    feed(mouseButton(points({300, 300}), false));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(WindowInputTest, FingersAreSeparatePointersAndTheFirstIsTheInputPointer) {
    const glm::vec2 window(kHiDpi.pixels);
    feed(finger(SDL_FINGERDOWN, 77, px({900, 300}), window));  // a thumb on the stick
    feed(finger(SDL_FINGERDOWN, 78, px({300, 300}), window));  // a tap on Ok meanwhile
    feed(finger(SDL_FINGERUP, 78, px({300, 300}), window));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    EXPECT_EQ(stick->downs, std::vector<int>{0}) << "the first finger is pointer 0, as the mouse";
    EXPECT_TRUE(ui.pressStartedOnUi(0)) << "so a camera turned by the input's pointer knows it is on the stick";
    EXPECT_TRUE(stick->ups.empty()) << "the thumb is still down";
    step();
    EXPECT_TRUE(input->pointerHeld());
    EXPECT_NEAR(input->pointerPosition().x, px({900, 300}).x, 1.0f) << "the first finger, in pixels";
    feed(finger(SDL_FINGERUP, 77, px({900, 300}), window));
    EXPECT_EQ(stick->ups, std::vector<int>{0});
    EXPECT_EQ(bridge.fingersDown(), 0);
    feed(finger(SDL_FINGERUP, 99, px({300, 300}), window));  // went down before the window was ours
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(WindowInputTest, LosingFocusMidPressLetsGoWithoutClicking) {
    feed(mouseButton(points({300, 300}), true));
    feed(finger(SDL_FINGERDOWN, 5, px({900, 300}), glm::vec2(kHiDpi.pixels)));
    EXPECT_TRUE(ok->shownPressed());
    feed(focusLost());
    EXPECT_FALSE(ok->shownPressed());
    EXPECT_EQ(stick->ups, std::vector<int>{1}) << "the stick hears its finger (1: the mouse holds 0) go";
    feed(mouseButton(points({300, 300}), false));  // the release arrives after focus came back
    EXPECT_TRUE(clicks.empty());
    step();
    EXPECT_FALSE(input->pointerHeld());
}

}  // namespace

TEST_F(WindowInputTest, RightAndMiddleButtonsAreHeldLikeKeysAndPressNoWidget) {
    button("Under", {300, 300}, {200, 200});
    glm::vec2 at = px({300, 300}) / 2.0f;  // points
    feed(mouseMove(at));
    feed(mouseButton(at, true, SDL_BUTTON_RIGHT));
    input->roll(1.0f / 60.0f);
    EXPECT_TRUE(input->keyHeld(Key::MouseRight));
    EXPECT_FALSE(input->pointerHeld()) << "the right button is not the pointer";
    feed(mouseMove(at + glm::vec2(20, 0)));
    input->roll(1.0f / 60.0f);
    EXPECT_NEAR(input->pointerDelta().x, 40.0f, 1.0f) << "the mouse moves the pointer's position still (pixels)";
    feed(mouseButton(at, false, SDL_BUTTON_RIGHT));
    feed(mouseButton(at, true, SDL_BUTTON_MIDDLE));
    input->roll(1.0f / 60.0f);
    EXPECT_FALSE(input->keyHeld(Key::MouseRight));
    EXPECT_TRUE(input->keyHeld("mouse middle"));
    EXPECT_TRUE(clicks.empty());
}
