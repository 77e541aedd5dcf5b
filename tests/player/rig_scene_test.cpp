// The shipped "Rig" yard: it loads without an error, its character carries the animation states
// and parameters the rig drives, and its controls are laid out for thumbs.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "player/virtual_input.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/frames.h"

TEST(RigScene, CharacterAndControlsAreComplete) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGameWithDataFolder(engine, temp);
    platform::LogCapture log;
    ASSERT_TRUE(engine.scenes().loadNow("Rig"));
    runFrames(engine, 30);
    EXPECT_EQ(log.errorCount(), 0);

    auto* anim = engine.scenes().find("Hero")->getComponent<platform::Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* parameter : {"H", "V", "Speed", "Grounded", "Jump", "Fly", "Aim"})
        EXPECT_TRUE(anim->hasParameter(parameter)) << parameter;
    for (const char* state : {"Move", "Jumping", "Flying", "Aiming"}) EXPECT_TRUE(anim->hasState(state)) << state;

    struct Control {
        const char* path;
        bool right;  // bottom right (buttons), else bottom left (the move stick)
    };
    platform::UiSystem* ui = platform::UiSystem::current();
    ui->setWindowSize(1280, 720);
    ui->layout();
    for (Control c : {Control{"RigControls/MoveStick", false}, Control{"RigControls/JumpButton", true},
                      Control{"RigControls/AimButton", true}, Control{"RigControls/SprintButton", true},
                      Control{"RigControls/FlyButton", true}, Control{"RigControls/ShoulderButton", true}}) {
        SCOPED_TRACE(c.path);
        auto* rect = engine.scenes().find(c.path)->getComponent<platform::UiRect>();
        platform::PixelRect box = rect->screenBounds();
        EXPECT_GE(box.width, 80.0f);
        EXPECT_GE(box.height, 80.0f);
        EXPECT_GT(box.y, 360.0f) << "in the lower half";
        if (c.right) EXPECT_GT(box.x, 640.0f);
        else EXPECT_LT(box.x + box.width, 640.0f);
    }
    // The frame-rate meters are there, hidden until asked for.
    platform::SceneObject* meters = engine.scenes().find("FrameRateMeters/Meters");
    ASSERT_NE(meters, nullptr);
    EXPECT_FALSE(meters->activeInHierarchy());
    // Every name the rig reads is served by a control.
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    for (const char* name : {"Horizontal", "Vertical", "Analog X", "Analog Y"})
        EXPECT_TRUE(VirtualInput::RemoveAxis(name)) << name;
    for (const char* name : {"Jump", "Fly", "Sprint", "Aim", "Aim Shoulder"})
        EXPECT_TRUE(VirtualInput::RemoveButton(name)) << name;
    VirtualInput::Clear();
}

// The yard's steps and ramps are there to be walked up: the character, walking on the stick from
// the foot of each, ends on top.
TEST(RigScene, TheStepsAndTheGentleRampCanBeWalkedUp) {
    struct Case {
        const char* piece;
        glm::vec3 from;  // on the floor, in front of the piece, walking towards +z
        float seconds;
        float topY;  // the height of its top
    };
    for (Case c : {Case{"the steps", {-8.0f, 0.02f, 2.5f}, 4.0f, 2.0f},
                   Case{"the gentle ramp", {8.0f, 0.02f, 0.5f}, 4.0f, 1.5f}}) {
        SCOPED_TRACE(c.piece);
        TempFolder temp;
        platform::Engine engine;
        setUpHeadlessGameWithDataFolder(engine, temp);
        ASSERT_TRUE(engine.scenes().loadNow("Rig"));
        platform::SceneObject* hero = engine.scenes().find("Hero");
        hero->transform().setPosition(c.from);
        runFrames(engine, 30);
        platform::input().setAxisOverride("Vertical", 1.0f);
        glm::vec3 highest = hero->transform().position();
        for (int i = 0; i < int(c.seconds * 60); ++i) {
            engine.frame(1.0 / 60.0);
            if (hero->transform().position().y > highest.y) highest = hero->transform().position();
        }
        platform::input().clearAxisOverride("Vertical");
        EXPECT_GT(highest.y, c.topY - 0.05f) << "stopped at " << highest.x << ", " << highest.y << ", " << highest.z;
        VirtualInput::Clear();
    }
}
