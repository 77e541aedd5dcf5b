// A game controller, as SDL's virtual joystick, reaching the game's inputs: the sticks and
// triggers walk and drive, the buttons press what their keys press, the d-pad and A work the
// menus, vibrations rumble, and a pad that leaves lets go of everything.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/ui/ui.h"
#include "support/frame_time.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

using platform::Key;

// A file-level counter, because the plain function pointer SDL calls has no access to the fixture.
// SetUp resets it, so each test counts from 0.
int rumbles = 0;
// Counts only calls that start a motor: SDL also ends a rumble through this callback, with both
// strengths at 0, and that must not count as a second vibration. Returning 0 reports success to
// SDL.
int countRumble(void*, Uint16 low, Uint16 high) {
    if (low > 0 || high > 0) ++rumbles;
    return 0;
}

// Gives each test a headless game and one virtual pad. A test writes raw stick and button values
// to the joystick, frames() carries them through SDL's event queue into the input system, and the
// checks read the result from the input system or the menus.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        input = engine.system<platform::InputSystem>();
        // Comes before the pad is attached, because SDL accepts a virtual joystick only while its
        // joystick subsystem is running.
        ASSERT_TRUE(platform::startGamepads()) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The full axis and button counts let axis() and button() pass SDL's controller enum
        // values straight through as raw joystick indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.Rumble = countRumble;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The test needs its own open handle, since SDL sets virtual axes and buttons through an
        // open joystick and not through a device index.
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
        rumbles = 0;
        // The arrival of the pad is itself an SDL event, so the input system counts it only after
        // a frame has drained the queue.
        frames(1);
        ASSERT_EQ(input->padsConnected(), 1) << "the pad arrives as a game controller with the standard mapping";
    }
    void TearDown() override {
        // The handle is null when a test has already pulled the pad out, and must not be closed
        // twice.
        if (joystick) SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
        platform::stopGamepads();
        platform::settings().close();
    }
    // The window's part of a frame: SDL's events to the input system, then the game's frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            // Pumping samples the virtual pad and turns changed values into events. The queue is
            // emptied before the engine runs, so a value set before frames(1) is already visible
            // to the game in that frame.
            SDL_PumpEvents();
            while (SDL_PollEvent(&e)) platform::feedSdlEvent(*input, e);
            engine.frame(kFrame);
        }
    }
    // Takes -1 to 1 and scales it to SDL's signed 16-bit range: 0.15 becomes 4915 and -1 becomes
    // -32767. A larger value would not fit the type.
    void axis(SDL_GameControllerAxis a, float v) { SDL_JoystickSetVirtualAxis(joystick, a, Sint16(v * 32767.0f)); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    // Press and release each get a frame of their own, so the game sees both edges and the next
    // call counts as a new press.
    void pressButton(SDL_GameControllerButton b) {
        button(b, true);
        frames(1);
        button(b, false);
        frames(1);
    }

    TempFolder temp;
    platform::Engine engine;
    platform::InputSystem* input = nullptr;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, SticksAndTriggersWalkAndDrive) {
    struct Case {
        const char* what;
        SDL_GameControllerAxis axis;
        float value, rest;  // the virtual pad's raw values: its triggers rest at -1
        float horizontal, vertical;
    };
    // The stick rows fit a dead zone of 0.2 with the rest stretched back over 0 to 1: -0.6 gives
    // -(0.6 - 0.2) / 0.8 = -0.5, while 0.15 falls inside it and gives 0. SDL's y axis grows
    // downwards, so pushing up is -1 and has to read as +1.
    const Case cases[] = {
        {"stick right", SDL_CONTROLLER_AXIS_LEFTX, 1.0f, 0.0f, 1.0f, 0.0f},
        {"stick left, half way", SDL_CONTROLLER_AXIS_LEFTX, -0.6f, 0.0f, -0.5f, 0.0f},
        {"stick up is forward", SDL_CONTROLLER_AXIS_LEFTY, -1.0f, 0.0f, 0.0f, 1.0f},
        {"stick down", SDL_CONTROLLER_AXIS_LEFTY, 1.0f, 0.0f, 0.0f, -1.0f},
        {"a stick resting off centre", SDL_CONTROLLER_AXIS_LEFTX, 0.15f, 0.0f, 0.0f, 0.0f},
        {"right trigger accelerates", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, -1.0f, 0.0f, 1.0f},
        {"left trigger brakes and reverses", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, -1.0f, 0.0f, -1.0f},
    };
    // An untouched virtual axis is 0, which for a trigger means half pulled. Without these two
    // lines both triggers would act on "Vertical" during the stick rows.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1.0f);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        axis(c.axis, c.value);
        frames(2);
        EXPECT_NEAR(input->axis("Horizontal"), c.horizontal, 0.02f);
        EXPECT_NEAR(input->axis("Vertical"), c.vertical, 0.02f);
        axis(c.axis, c.rest);
        frames(2);
        // Exactly zero is asked for here, not nearly: at rest nothing may creep, and nothing may
        // carry over into the next row.
        EXPECT_EQ(input->axis("Horizontal"), 0.0f);
        EXPECT_EQ(input->axis("Vertical"), 0.0f);
    }
}

TEST_F(GamepadTest, ButtonsHoldTheKeysOfPlayAndRumbleAnswersVibrations) {
    struct Case {
        SDL_GameControllerButton button;
        Key reads;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_X, Key::Space},                  // brake, and jump in the "Rig"
        {SDL_CONTROLLER_BUTTON_Y, Key::E},                      // board and get out
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::LeftShift},  // the "Rig": sprint
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::MouseRight},  // the "Rig": aim
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, Key::F},              // the "Rig": fly
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Key::Q},             // the "Rig": swap shoulder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::keyName(c.reads)));
        button(c.button, true);
        frames(1);
        EXPECT_TRUE(input->keyHeld(c.reads));
        button(c.button, false);
        frames(1);
        EXPECT_FALSE(input->keyHeld(c.reads));
    }
    // The same pad button is read once more by the input's name instead of by key, which is the
    // route the vehicles use.
    button(SDL_CONTROLLER_BUTTON_X, true);
    frames(1);
    EXPECT_TRUE(input->buttonHeld("Brake")) << "the brake the vehicles read";
    button(SDL_CONTROLLER_BUTTON_X, false);

    // No frame is run before the count is checked, so the vibration has to reach the pad within
    // the call itself.
    input->vibrate();
    EXPECT_EQ(rumbles, 1) << "a vibration the game asks for rumbles the pad";

    // Pulled out while held: nothing stays down.
    button(SDL_CONTROLLER_BUTTON_Y, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    frames(1);
    ASSERT_TRUE(input->keyHeld(Key::E));
    SDL_JoystickClose(joystick);
    // Tells TearDown that the handle is already closed.
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    // The removal also arrives as an event. The button and the stick were never released by the
    // test, so the input system has to drop both by itself.
    frames(2);
    EXPECT_EQ(input->padsConnected(), 0);
    EXPECT_FALSE(input->keyHeld(Key::E));
    EXPECT_EQ(input->axis("Horizontal"), 0.0f);
}

TEST_F(GamepadTest, TheDpadAndAWorkTheMenusWithAVisibleFocus) {
    ASSERT_TRUE(engine.scenes().loadNow("Menus"));
    frames(3);
    platform::UiSystem* ui = engine.system<platform::UiSystem>();
    // With nothing focused yet, the first press only places the focus. Moving starts with the
    // second press.
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(ui->focusedWidget());
    EXPECT_EQ(ui->focusedWidget()->name(), "Play") << "the focus starts on the first button";
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(ui->focusedWidget());
    EXPECT_EQ(ui->focusedWidget()->name(), "MoreGames") << "down goes to the nearest button below";
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(ui->focusedWidget());
    EXPECT_EQ(ui->focusedWidget()->name(), "Settings");
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(engine.scenes().find("MenusUI/SettingsScreen")->activeInHierarchy()) << "A clicks the focused button";
    pressButton(SDL_CONTROLLER_BUTTON_B);
    // The lookup has to find the screen while it is inactive too: going back hides the object and
    // does not remove it.
    EXPECT_FALSE(engine.scenes().find("MenusUI/SettingsScreen")->activeInHierarchy()) << "B goes back";
}

}  // namespace
