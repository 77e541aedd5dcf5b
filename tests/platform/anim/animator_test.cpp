// The animator: parameters and damping, playing states, transitions and clips posing the figure.
#include <glm/geometric.hpp>

#include "platform/anim/anim_test_scene.h"

using namespace platform;
using animtest::AnimFixture;

// Drives an animator through its parameters, states, transitions and clips, and reads back the
// state name, the state time or the bone positions. Parameter and transition changes show in the
// state only after a step, while play switches at once. Error counts cover just what happens after
// each LogCapture is made.
TEST_F(AnimFixture, DampedFloatEasesTowardsItsTargetWithoutOvershoot) {
    Animator* a = addFigure();
    const float dt = 1.0f / 60.0f;
    a->setFloat("Speed", 1.0f, 0.1f, dt);
    float first = a->getFloat("Speed");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.2f);
    // Starts at 1 because the call above was the first: six calls of 1/60 s add up to the damp
    // time of 0.1 s.
    for (int i = 1; i < 6; ++i) a->setFloat("Speed", 1.0f, 0.1f, dt);
    EXPECT_GT(a->getFloat("Speed"), 0.4f) << "most of the way after the damp time";
    EXPECT_LT(a->getFloat("Speed"), 0.75f);
    float previous = a->getFloat("Speed");
    for (int i = 0; i < 60; ++i) {
        a->setFloat("Speed", 1.0f, 0.1f, dt);
        EXPECT_GE(a->getFloat("Speed"), previous);
        EXPECT_LE(a->getFloat("Speed"), 1.0f);
        previous = a->getFloat("Speed");
    }
    EXPECT_GT(previous, 0.999f);

    a->setFloat("Speed", 0.25f);  // undamped: at once
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.25f);
    // A damp time of 0 also jumps straight to the target, even with a frame time given.
    a->setFloat("Speed", 3.0f, 0.0f, dt);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 3.0f);
    // Identifiers and names reach the same parameter.
    const int h = Animator::parameterId("H");
    a->setFloat(h, 0.5f);
    EXPECT_FLOAT_EQ(a->getFloat("H"), 0.5f);
    EXPECT_EQ(a->getFloat("Missing"), 0.0f);
    EXPECT_FALSE(a->getBool("Missing"));

    LogCapture log;
    // H already holds a float, so both calls are refused, and the pair logs a single error.
    a->setBool("H", true);
    a->setBool("H", true);
    EXPECT_FLOAT_EQ(a->getFloat("H"), 0.5f) << "a float stays a float";
    EXPECT_EQ(log.errorCount(), 1);
}

TEST_F(AnimFixture, PlayingAMissingStateDoesNothingAndLogsOncePerName) {
    Animator* a = addFigure();
    EXPECT_EQ(a->currentState(), "idle");
    LogCapture log;
    // Three tries at one name and one at another give two errors, not four.
    for (int i = 0; i < 3; ++i) a->play("dance");
    a->play("swim");
    step();
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("'dance'"));

    a->play("talking");
    EXPECT_EQ(a->currentState(), "talking");
    // Half a second must pass first, or a restart would leave the same state time.
    step(30);
    float t = a->stateTime();
    a->play("talking");
    EXPECT_FLOAT_EQ(a->stateTime(), t) << "playing the current state again keeps it going";
}

TEST_F(AnimFixture, TransitionsFollowParametersAndUseUpTriggers) {
    Animator* a = addFigure();
    // With fade 0 the switch completes in the step that fires it. A star matches whatever state is
    // current, and "done" holds once the clip has run out.
    a->transitions = {"idle -> walk_fwd when walk fade 0", "walk_fwd -> idle when !walk fade 0",
                      "* -> jump when Jump fade 0", "jump -> idle when done fade 0",
                      "* -> fly when Fly and Height >= 2 fade 0"};
    step();
    EXPECT_EQ(a->currentState(), "idle");
    a->setBool("walk", true);
    step();
    EXPECT_EQ(a->currentState(), "walk_fwd");
    a->setTrigger("Jump");
    step();
    EXPECT_EQ(a->currentState(), "jump");
    EXPECT_FALSE(a->getBool("Jump")) << "the trigger was used up";
    step(70);  // the jump runs out, back to idle, then on to walking while "walk" holds
    EXPECT_EQ(a->currentState(), "walk_fwd");
    a->setBool("Fly", true);
    // Height 1 fails the ">= 2" half, so Fly alone does not fire. Fly stays set as a plain bool,
    // and 2.0 then passes because the bound is inclusive.
    a->setFloat("Height", 1.0f);
    step();
    EXPECT_EQ(a->currentState(), "walk_fwd") << "both conditions must hold";
    a->setFloat("Height", 2.0f);
    step();
    EXPECT_EQ(a->currentState(), "fly");

    LogCapture log;
    // Each line breaks a different part: no arrow, no number after the comparison, no condition
    // after "when". Each returns false and logs its own error.
    EXPECT_FALSE(a->addTransition("idle to walk"));
    EXPECT_FALSE(a->addTransition("idle -> walk_fwd when Speed >"));
    EXPECT_FALSE(a->addTransition("idle -> walk_fwd when"));
    EXPECT_EQ(log.errorCount(), 3);
}

TEST_F(AnimFixture, ClipsPoseTheBonesOverTheRestPose) {
    Animator* walker = addFigure({0, 0, 0}, "walk_fwd");
    Animator* mover = addFigure({3, 0, 0}, "locomotion");
    // Taken before the first step, while the bones still stand at rest.
    const glm::vec3 restFoot = at(walker, HumanBone::LeftFoot);
    const glm::vec3 moverRestFoot = at(mover, HumanBone::LeftFoot) - glm::vec3(3, 0, 0);
    float minDz = 0.0f, maxDz = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        // The feet swing forward and back in turn.
        float dz = at(walker, HumanBone::LeftFoot).z - at(walker, HumanBone::RightFoot).z;
        // Both extremes start at 0, so a foot that only ever led on one side would leave one of
        // them at 0 and fail.
        minDz = std::min(minDz, dz);
        maxDz = std::max(maxDz, dz);
        // Locomotion at Speed 0 stands (idle keeps the legs still).
        EXPECT_LT(glm::distance(at(mover, HumanBone::LeftFoot) - glm::vec3(3, 0, 0), moverRestFoot), 0.02f);
    }
    EXPECT_LT(minDz, -0.3f);
    EXPECT_GT(maxDz, 0.3f);
    EXPECT_GT(glm::distance(restFoot, at(walker, HumanBone::LeftFoot)), 0.05f);

    mover->setFloat("Speed", 1.0f);
    float swing = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        swing = std::max(swing, std::abs(at(mover, HumanBone::LeftFoot).z - at(mover, HumanBone::RightFoot).z));
    }
    EXPECT_GT(swing, 0.3f) << "Speed drives locomotion into a walk";

    // Speed 0 holds the pose; the bones never drift from rest plus clip.
    walker->speed = 0.0f;
    // One step at speed 0 comes before the sample, so both poses compared are made with time held.
    step();
    glm::vec3 held = at(walker, HumanBone::LeftHand);
    step(10);
    EXPECT_LT(glm::distance(held, at(walker, HumanBone::LeftHand)), 1e-5f);
}

TEST_F(AnimFixture, CrossFadeBlendsFromThePreviousPose) {
    Animator* a = addFigure({}, "idle");
    step();
    const glm::vec3 standing = at(a, HumanBone::Hips);
    a->crossFade("sitting", 0.5f);
    // 15 frames are 0.25 s, half the fade; the 30 after them carry it past its end.
    step(15);
    const float halfway = at(a, HumanBone::Hips).y;
    step(30);
    const float seated = at(a, HumanBone::Hips).y;
    EXPECT_NEAR(seated, standing.y - 0.45f, 0.01f);
    // Sitting drops the hips by 0.45, so halfway has to lie between 0.1 and 0.35 below standing.
    EXPECT_GT(halfway, seated + 0.1f);
    EXPECT_LT(halfway, standing.y - 0.1f);
}
