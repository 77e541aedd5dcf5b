// The in-play layer's on-screen controls, dragged and held with pointers (mouse and fingers), and
// which set shows for the control mode.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "state/kel_session_manager.h"
#include "support/frame_time.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace {

// Feeds pointer presses, drags and releases to the UI at window pixels and reads the result back
// from the input axes, the same values the game can ask for by name. SetUp loads the Gameplay
// scene and dismisses the objective screen, so each test starts in play with the walking controls
// up. Tests change the control mode by raising SwitchState's event directly, with no vehicle
// involved. A pointer is known by its id, so a drag or release has to use the id of its press.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpHeadlessGame(engine, temp);
        ui = engine.system<platform::UiSystem>();
        ASSERT_TRUE(engine.scenes().loadNow("Gameplay"));
        // The scene gets two frames to start before its OK button is pressed, and one more for the
        // press to take effect.
        engine.frame(kFrame);
        engine.frame(kFrame);
        ui->pressWidget(*engine.scenes().find("HUD/ObjectiveScreen/Panel/OK"));
        engine.frame(kFrame);
    }
    void TearDown() override { platform::settings().close(); }
    platform::SceneObject& find(const char* path) { return *engine.scenes().find(path); }
    // Lays the widgets out first, so the centre is right even for controls that a mode change has
    // only just shown.
    glm::vec2 centre(const char* path) {
        ui->layout();
        return find(path).getComponent<platform::UiRect>()->screenCentre();
    }
    float axis(const char* name) { return platform::input().axis(name); }

    TempFolder temp;
    platform::Engine engine;
    platform::UiSystem* ui = nullptr;
};

TEST_F(TouchControlsTest, StickFeedsTheWalkingAxesFromItsCentreAndLetsGo) {
    const char* stick = "HUD/MainUI/Controls/WalkControls/WalkStick";
    glm::vec2 at = centre(stick);
    // Pixels per canvas unit: the offsets below are in canvas units and are multiplied by this to
    // become window pixels.
    float scale = find(stick).getComponent<platform::UiRect>()->canvas()->scaleFactor();
    ui->feedPointer(at.x, at.y, true, 3);  // a finger on the centre
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.0f);
    // The offset is about 105 units long (the root of 45² + 95²), beyond the stick's reach, so it
    // is cut back to length 1 in the same direction: 45/105 = 0.43 across and 95/105 = 0.90 up.
    ui->feedPointer(at.x + 45 * scale, at.y - 95 * scale, true, 3);  // half right, fully up (y down)
    EXPECT_NEAR(axis("Horizontal"), 0.43f, 0.02f) << "the push is kept within the stick's circle";
    EXPECT_NEAR(axis("Vertical"), 0.90f, 0.02f);
    EXPECT_GT(
        find("HUD/MainUI/Controls/WalkControls/WalkStick/Knob").getComponent<platform::UiRect>()->anchoredPosition.y,
        80.0f);
    // Far outside the stick's own area, yet the finger that pressed it keeps steering it until it
    // lifts.
    ui->feedPointer(at.x, at.y - 300 * scale, true, 3);
    EXPECT_NEAR(axis("Vertical"), 1.0f, 1e-4f);
    // Lifted at the far point, not back at the centre: the release itself zeroes both axes.
    ui->feedPointer(at.x, at.y - 300 * scale, false, 3);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, DrivingControlsShowInAVehicleAndHoldTheirAxes) {
    EXPECT_TRUE(find("HUD/MainUI/Controls/WalkControls").activeInHierarchy());
    EXPECT_FALSE(find("HUD/MainUI/Controls/DriveControls").activeInHierarchy());
    SwitchState::OnControlModeChanged.raise(SwitchState::type::bike);
    // Checked with no frame in between: the controls swap while the event is being raised.
    EXPECT_FALSE(find("HUD/MainUI/Controls/WalkControls").activeInHierarchy());
    ASSERT_TRUE(find("HUD/MainUI/Controls/DriveControls").activeInHierarchy());

    // The centres are taken only after the switch, once the driving controls are active.
    glm::vec2 left = centre("HUD/MainUI/Controls/DriveControls/SteerLeft");
    glm::vec2 right = centre("HUD/MainUI/Controls/DriveControls/SteerRight");
    glm::vec2 go = centre("HUD/MainUI/Controls/DriveControls/Accelerate");
    glm::vec2 handbrake = centre("HUD/MainUI/Controls/DriveControls/Handbrake");
    ui->feedPointer(left.x, left.y, true, 1);
    ui->feedPointer(go.x, go.y, true, 2);  // two thumbs at once
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f);
    // Left is still held by pointer 1. The axis goes to +1 rather than to the sum of both presses,
    // which would be 0.
    ui->feedPointer(right.x, right.y, true, 4);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1.0f) << "the newer press wins";
    ui->feedPointer(right.x, right.y, false, 4);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f) << "and hands back to the one still held";
    ui->feedPointer(left.x, left.y, false, 1);
    ui->feedPointer(go.x, go.y, false, 2);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    ui->feedPointer(handbrake.x, handbrake.y, true, 0);
    EXPECT_FLOAT_EQ(axis("Handbrake"), 1.0f);

    // Pointer 0 is never released, so only the hiding of the driving controls can bring the axis
    // back to 0.
    SwitchState::OnControlModeChanged.raise(SwitchState::type::character);
    EXPECT_FLOAT_EQ(axis("Handbrake"), 0.0f) << "hidden controls let go";
    EXPECT_TRUE(find("HUD/MainUI/Controls/WalkControls").activeInHierarchy());
}

TEST_F(TouchControlsTest, ControlsAreThumbSizedAndClearOfTheCountdownAndPauseInEveryWindowShape) {
    SwitchState::OnControlModeChanged.raise(SwitchState::type::car);
    const char* controls[] = {"HUD/MainUI/Controls/DriveControls/SteerLeft",
                              "HUD/MainUI/Controls/DriveControls/SteerRight",
                              "HUD/MainUI/Controls/DriveControls/Accelerate",
                              "HUD/MainUI/Controls/DriveControls/Brake",
                              "HUD/MainUI/Controls/DriveControls/Handbrake",
                              "HUD/MainUI/PauseButton",
                              "HUD/MainUI/ObjectivesButton"};
    const glm::ivec2 windows[] = {{1280, 720}, {1560, 720}, {2340, 1080}, {960, 720}};
    for (glm::ivec2 window : windows) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        ui->setWindowSize(window.x, window.y);
        // The new window size has to be laid out before any bounds are read, or they would belong
        // to the previous shape.
        ui->layout();
        platform::PixelRect timer = find("HUD/MainUI/TimerPanel").getComponent<platform::UiRect>()->screenBounds();
        for (const char* path : controls) {
            platform::UiRect* rect = find(path).getComponent<platform::UiRect>();
            platform::PixelRect box = rect->screenBounds();
            float scale = rect->canvas()->scaleFactor();
            // Divided by the scale, the shorter side is in canvas units, so the limit holds at any
            // resolution: at a scale of 1.5 a control needs 120 pixels.
            EXPECT_GE(std::min(box.width, box.height) / scale, 80.0f) << path;
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= window.x && box.y + box.height <= window.y)
                << path;
            // Strict comparisons let edges touch: a control ending at x = 500 does not overlap a
            // timer that starts at 500.
            bool overlapsTimer = box.x < timer.x + timer.width && timer.x < box.x + box.width &&
                                 box.y < timer.y + timer.height && timer.y < box.y + box.height;
            EXPECT_FALSE(overlapsTimer) << path;
        }
        // Corners: the pause button hugs the window's top-right corner whatever its shape.
        platform::PixelRect pause = find("HUD/MainUI/PauseButton").getComponent<platform::UiRect>()->screenBounds();
        // The margin is 16 canvas units, so it grows with the scale, to 24 pixels at 1.5; two
        // pixels are left for rounding.
        EXPECT_NEAR(window.x - (pause.x + pause.width),
                    16 * find("HUD/MainUI/PauseButton").getComponent<platform::UiRect>()->canvas()->scaleFactor(),
                    2.0f);
    }
}

}  // namespace
