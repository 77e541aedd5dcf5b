// The walking character: the heading table with and without a main camera, the motion and its
// speed parameter, the one-step delay of the gravity flag, and the joystick feeding the controller.
#include "player/character_controller.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "player/joystick_controller.h"

using platform::SceneObject;

namespace {
class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A walking character: its keys, the world and its poses.
        using platform::Facility;
        platform::installSystems(engine, {.facilities = Facility::Input | Facility::Physics | Facility::Animation});
        scene = &engine.scenes().createEmpty("Walking");
        SceneObject* floor = scene->createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<platform::BoxCollider>()->setSize({40, 1, 40});
        character = scene->createObject("Character");
        auto* mover = character->addComponent<platform::CharacterMover>();
        mover->setCentre({0, 0.9f, 0});
        mover->setRadius(0.3f);
        mover->setHeight(1.8f);
        animator = character->addComponent<platform::Animator>();
        cc = character->addComponent<Character_Controller>();
        engine.frame(platform::Clock::kPhysicsStep);  // first frames: physics steps reach it from the next frame
    }
    SceneObject* camera(float yaw, const char* tag = "MainCamera") {
        SceneObject* c = scene->createObject("Camera");
        c->setTag(tag);
        c->transform().setPosition({0, 4, -8});
        c->transform().setLocalEulerDegrees({15, yaw, 0});
        return c;
    }
    // Frames of one physics step each, the stick held at (move, rotate).
    void hold(float move, float rotate, int steps) {
        for (int i = 0; i < steps; ++i) {
            cc->inputMove = move;
            cc->inputRotate = rotate;
            engine.frame(platform::Clock::kPhysicsStep);
        }
    }
    float yaw() const {
        glm::vec3 f = character->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    static float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

    platform::Engine engine;
    platform::Scene* scene = nullptr;
    SceneObject* character = nullptr;
    platform::Animator* animator = nullptr;
    Character_Controller* cc = nullptr;
};

struct HeadingCase {
    const char* what;
    float move, rotate;
    float heading;  // degrees from the camera's yaw
};
const HeadingCase kHeadings[] = {
    {"forward", 1, 0, 0},          {"full right", 0, 1, 90},          {"full left", 0, -1, -90},
    {"back", -1, 0, 180},          {"forward-right", 1, 0.5f, 45},    {"forward-left", 0.6f, -0.5f, -45},
    {"back-right", -1, 0.5f, 135}, {"back-left", -0.4f, -0.5f, -135},
};
}  // namespace

TEST_F(CharacterControllerTest, HeadingsFollowTheMainCameraYaw) {
    for (float cameraYaw : {30.0f, -120.0f}) {
        SceneObject* cam = camera(cameraYaw);
        for (const HeadingCase& c : kHeadings) {
            SCOPED_TRACE(std::string(c.what) + ", camera yaw " + std::to_string(cameraYaw));
            hold(c.move, c.rotate, 60);  // 0.2 of the way per step: settled well within 60 steps
            EXPECT_NEAR(wrap(yaw() - (cameraYaw + c.heading)), 0.0f, 0.1f);
        }
        cam->destroy();
        engine.frame(platform::Clock::kPhysicsStep);
    }
}

TEST_F(CharacterControllerTest, WithoutAMainCameraHeadingsAreTakenFromTheWorldAxes) {
    camera(70.0f, "Untagged");  // a camera that is not tagged as the main one does not count
    for (const HeadingCase& c : kHeadings) {
        SCOPED_TRACE(c.what);
        hold(c.move, c.rotate, 60);
        EXPECT_NEAR(wrap(yaw() - c.heading), 0.0f, 0.1f);
    }
}

TEST_F(CharacterControllerTest, TurningIsGradualAtAFifthOfTheWayPerStep) {
    hold(0, 1, 1);
    EXPECT_NEAR(yaw(), 90.0f * 0.2f, 0.1f);
    hold(0, 1, 1);
    EXPECT_NEAR(yaw(), 90.0f * (1 - 0.8f * 0.8f), 0.1f);
}

TEST_F(CharacterControllerTest, MotionScalesWithTheSumOfMagnitudesAndSmoothMove) {
    struct Case {
        const char* what;
        float move, rotate, smoothMove;
        float length;  // of vec, per 0.02 s step
        float speed;   // the animator's "Speed"
        bool turns;
    };
    const Case cases[] = {
        {"centred", 0, 0, 100, 0, 0, false},          {"forward", 1, 0, 100, 0.02f, 1, true},
        {"full diagonal", 1, 1, 100, 0.04f, 1, true}, {"opposite halves", 0.5f, -0.5f, 100, 0.02f, 1, false},
        {"cart taken", 1, 0, 200, 0.04f, 1, true},    {"half stick", 0.5f, 0, 100, 0.01f, 0.5f, true},
        {"default scale", 1, 0, 1, 0.0002f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->transform().setRotation(platform::quatFromEulerDegrees({0, 10, 0}));
        cc->smoothMove = c.smoothMove;
        hold(c.move, c.rotate, 1);
        EXPECT_NEAR(glm::length(cc->vec), c.length, 1e-5f);
        EXPECT_NEAR(animator->getFloat("Speed"), c.speed, 1e-5f);
        EXPECT_EQ(cc->simM, c.turns) << "gravity flag for the next step";
        EXPECT_EQ(std::abs(yaw() - 10.0f) > 0.01f, c.turns) << "the heading is updated only with a signed sum";
    }
}

TEST_F(CharacterControllerTest, WalksAlongItsOwnForwardAtSmoothMoveHundredthsOfAMetrePerSecond) {
    cc->smoothMove = 200;
    hold(1, 0, 5);  // settle on the floor
    const glm::vec3 start = character->transform().position();
    hold(1, 0, 50);  // one second
    glm::vec3 moved = character->transform().position() - start;
    // 2 m/s from the displacement move, plus the ground move's own share (vec as a velocity).
    EXPECT_NEAR(moved.z, 2.0f * (1 + 0.02f), 0.02f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f) << "stays on the floor";

    // Pulled straight back: it turns to face the other way, then walks back along its forward.
    hold(-1, 0, 40);
    EXPECT_NEAR(wrap(yaw() - 180.0f), 0.0f, 0.1f);
    const float z = character->transform().position().z;
    hold(-1, 0, 25);
    EXPECT_NEAR(character->transform().position().z - z, -1.0f * 1.02f, 0.02f);
}

TEST_F(CharacterControllerTest, JoystickAxesFeedTheControllerEveryStep) {
    auto* joystick = character->addComponent<joystickController>();
    platform::input().setAxisOverride("Horizontal", -0.5f);
    platform::input().setAxisOverride("Vertical", 0.75f);
    engine.frame(platform::Clock::kPhysicsStep);  // the joystick finds its controller
    engine.frame(platform::Clock::kPhysicsStep);
    EXPECT_EQ(joystick->cc.get(), cc);
    EXPECT_FLOAT_EQ(cc->inputRotate, -0.5f);
    EXPECT_FLOAT_EQ(cc->inputMove, 0.75f);
    platform::input().clearAxisOverride("Horizontal");
    platform::input().clearAxisOverride("Vertical");
    engine.frame(platform::Clock::kPhysicsStep);
    EXPECT_EQ(cc->inputRotate, 0.0f);
    EXPECT_EQ(cc->inputMove, 0.0f);
}

// Letting go of the stick in the air must not leave the character hanging there.
TEST_F(CharacterControllerTest, FallsWhenTheStickIsLetGoInTheAir) {
    character->transform().setPosition({0, 3, 0});
    hold(1, 0, 2);
    hold(0, 0, 60);
    EXPECT_FALSE(cc->simM);
    EXPECT_NEAR(character->transform().position().y, 0.08f, 0.05f) << "landed on the floor";
    EXPECT_TRUE(character->getComponent<platform::CharacterMover>()->isGrounded());
    float rest = character->transform().position().y;
    hold(0, 0, 20);
    EXPECT_NEAR(character->transform().position().y, rest, 1e-4f) << "and stands still there";
}
