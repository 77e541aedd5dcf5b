// Input: keys and the pointer frame by frame, smoothed and overridden axes, names and vibration.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "support/frames.h"

using namespace platform;

namespace {

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Input alone: its keys, axes and pointer are what is tested.
        in = installInput(engine);
        engine.scenes().createEmpty("InputTest");
    }
    // Fed input takes effect when a frame starts, so the tests feed first, then step, then look.
    // The axis tests also count on each frame being 1/60 s long.
    void step(int frames = 1) {
        runFrames(engine, frames);
    }
    Engine engine;
    InputSystem* in = nullptr;
};

}  // namespace

TEST_F(InputFixture, KeysArePressedHeldAndReleasedFrameByFrame) {
    // The free function input() must lead to the system just installed in this engine.
    EXPECT_EQ(&input(), in);
    in->feedKey("w", true);
    EXPECT_FALSE(in->keyHeld(Key::W)) << "nothing changes until the next frame starts";
    step();
    EXPECT_TRUE(in->keyPressed("w"));
    EXPECT_TRUE(in->keyHeld(Key::W));
    // A further key-down for a key already held must not count as a new press.
    in->feedKey(Key::W, true);  // auto-repeat
    step();
    EXPECT_FALSE(in->keyPressed(Key::W));
    EXPECT_TRUE(in->keyHeld(Key::W));
    in->feedKey(Key::W, false);
    step();
    EXPECT_TRUE(in->keyReleased(Key::W));
    EXPECT_FALSE(in->keyHeld(Key::W));
    step();
    EXPECT_FALSE(in->keyReleased(Key::W));

    // A tap between two frames is not lost.
    in->feedKey(Key::R, true);
    in->feedKey(Key::R, false);
    // Press and release both fall into this one frame: pressed and released are true together,
    // while held, which is the state at the end, is false.
    step();
    EXPECT_TRUE(in->keyPressed(Key::R));
    EXPECT_TRUE(in->keyReleased(Key::R));
    EXPECT_FALSE(in->keyHeld(Key::R));

    // Losing focus lets go of everything.
    in->feedKey(Key::Space, true);
    step();
    in->releaseAll();
    // Letting go shows up as an ordinary release in the next frame, so code waiting for
    // keyReleased is not left hanging.
    step();
    EXPECT_TRUE(in->keyReleased(Key::Space));
    EXPECT_FALSE(in->keyHeld(Key::Space));

    LogCapture log;
    // An unknown key name is reported in the log and otherwise ignored.
    in->feedKey("hyperspace", true);
    EXPECT_TRUE(log.contains("hyperspace"));
}

// Names are matched without regard to case, some keys have more than one name, and an unknown name
// gives Key::Unknown.
TEST(KeyNames, RoundTripAndAliases) {
    const std::pair<const char*, Key> names[] = {{"w", Key::W},
                                                 {"W", Key::W},
                                                 {"left", Key::Left},
                                                 {"space", Key::Space},
                                                 {"return", Key::Return},
                                                 {"enter", Key::Return},
                                                 {"escape", Key::Escape},
                                                 {"Esc", Key::Escape},
                                                 {"f1", Key::F1},
                                                 {"F11", Key::F11},
                                                 {"7", Key::Num7},
                                                 {"page up", Key::PageUp},
                                                 {"nothing", Key::Unknown}};
    for (auto [name, key] : names) EXPECT_EQ(keyFromName(name), key) << name;
    // Each key from 1 up must have a name that leads back to that same key, so a key added without
    // a name of its own fails here. Key 0 is left out.
    for (int i = 1; i < kKeyCount; ++i) EXPECT_EQ(keyFromName(keyName(Key(i))), Key(i)) << keyName(Key(i));
}

TEST_F(InputFixture, PointerPressHoldReleaseAndPosition) {
    in->setWindowSize({800, 600});
    in->feedPointer({100, 150}, true);
    step();
    EXPECT_TRUE(in->pointerPressed());
    EXPECT_TRUE(in->pointerHeld());
    EXPECT_EQ(in->pointerPosition(), glm::vec2(100, 150));
    in->feedPointerMove({120, 140});
    step();
    EXPECT_FALSE(in->pointerPressed());
    // The movement since the frame before: 120 - 100 = 20 and 140 - 150 = -10.
    EXPECT_EQ(in->pointerDelta(), glm::vec2(20, -10));
    // Position divided by the window size set above, giving 0.15 across and about 0.233 down.
    EXPECT_EQ(in->pointerNormalized(), glm::vec2(120.0f / 800.0f, 140.0f / 600.0f));
    // The converter stands in for a canvas at half the window's scale, so (120, 140) becomes (60,
    // 70).
    in->setCanvasConverter([](glm::vec2 p) { return p * 0.5f; });
    EXPECT_EQ(in->pointerCanvasPosition(), glm::vec2(60, 70));
    // The release brings its own position, so the pointer moves to (130, 140) without a separate
    // move event.
    in->feedPointer({130, 140}, false);
    step();
    EXPECT_TRUE(in->pointerReleased());
    EXPECT_FALSE(in->pointerHeld());
    EXPECT_EQ(in->pointerPosition(), glm::vec2(130, 140));
}

TEST_F(InputFixture, AxesFollowKeysSmoothlyAndSnapOnReversal) {
    in->feedKey(Key::D, true);
    step();
    // At 3 units a second, one frame of 1/60 s adds 0.05; the raw axis skips the smoothing and is
    // at 1 at once.
    EXPECT_NEAR(in->axis("Horizontal"), 3.0f / 60.0f, 1e-4f);
    EXPECT_EQ(in->axisRaw("Horizontal"), 1.0f);
    step(19);  // 1/3 s at 3 units a second: full
    EXPECT_NEAR(in->axis("Horizontal"), 1.0f, 1e-4f);
    step(10);
    EXPECT_EQ(in->axis("Horizontal"), 1.0f) << "never past 1";

    // Reversing jumps through the middle.
    in->feedKey(Key::D, false);
    in->feedKey(Key::Left, true);
    step();
    // The axis stood at 1. It drops to 0 on reversal and then takes one step the other way, to
    // -0.05; without the snap it would read 0.95 here.
    EXPECT_NEAR(in->axis("Horizontal"), -3.0f / 60.0f, 1e-4f);
    // Let go: gravity brings it back to 0.
    in->feedKey(Key::Left, false);
    step(2);
    // Exactly 0: the return stops at the middle and does not overshoot to the other side.
    EXPECT_EQ(in->axis("Horizontal"), 0.0f);

    // Both directions held cancel; the arrows feed Vertical as well as WASD.
    in->feedKey(Key::W, true);
    in->feedKey(Key::Down, true);
    step(30);
    // W pulls towards 1 and Down towards -1, so the target is 0 even after half a second.
    EXPECT_EQ(in->axis("Vertical"), 0.0f);
    in->feedKey(Key::Down, false);
    step(30);
    EXPECT_EQ(in->axis("Vertical"), 1.0f);
    // Paused game: the axes run on real time.
    engine.clock().setTimeScale(0.0);
    in->feedKey(Key::W, false);
    // With the time scale at 0 game time stands still, so the axis could not fall back from 1 if
    // it ran on game time.
    step(30);
    EXPECT_EQ(in->axis("Vertical"), 0.0f);
    // An unknown axis reads as 0, the same as one at rest.
    EXPECT_EQ(in->axis("NoSuchAxis"), 0.0f);
}

TEST_F(InputFixture, OverridesHoldAndSticksFeedAxes) {
    in->setAxisOverride("Vertical", 0.7f);
    in->feedKey(Key::S, true);
    step(60);
    EXPECT_FLOAT_EQ(in->axis("Vertical"), 0.7f) << "the override wins over keys, frame after frame";
    EXPECT_FLOAT_EQ(in->axisRaw("Vertical"), 0.7f);
    in->setAxisOverride("Vertical", 5.0f);
    // Read without a step in between: setting and clearing an override both show at once.
    EXPECT_FLOAT_EQ(in->axis("Vertical"), 1.0f) << "clamped to -1..1";
    in->clearAxisOverride("Vertical");
    // S was held for 60 frames under the override, and the axis reads the full -1 immediately
    // instead of starting a ramp from 0.
    EXPECT_FLOAT_EQ(in->axis("Vertical"), -1.0f) << "the held key again";

    in->feedKey(Key::S, false);
    step(60);
    in->setVirtualAxis("Horizontal", -0.4f);
    step(3);
    // No key is held, yet the value does not drift back to 0 as it does after a key is let go.
    EXPECT_FLOAT_EQ(in->axis("Horizontal"), -0.4f) << "the stick holds its value";
    in->feedKey(Key::D, true);
    step(60);
    // The key's 1 is further from 0 than the stick's -0.4, so the key decides; the two are not
    // added, which would give 0.6.
    EXPECT_FLOAT_EQ(in->axis("Horizontal"), 1.0f) << "whichever is pushed further";
    // The stick has to be put back to 0 by hand, or its -0.4 would show again once the key is
    // released.
    in->setVirtualAxis("Horizontal", 0.0f);
    in->feedKey(Key::D, false);
    step(60);
    EXPECT_FLOAT_EQ(in->axis("Horizontal"), 0.0f);
}

TEST_F(InputFixture, VibrationIsCountedAndHandedOn) {
    int handled = 0;
    // No handler is set yet, so this one is counted but handed to nobody; hence 2 counted and 1
    // handled below.
    in->vibrate();
    in->setVibrationHandler([&] { ++handled; });
    in->vibrate();
    EXPECT_EQ(in->vibrationCount(), 2);
    EXPECT_EQ(handled, 1);
}
