// Wheel spin: once a second at 2π × radius, mirrored on the right, still at 0, backwards below 0.
#include "player/vehicle_wheels_rotation.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "support/frames.h"

using platform::SceneObject;

namespace {
class WheelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &engine.scenes().createEmpty("Wheels");
        SceneObject* car = scene->createObject("Car");
        spin = car->addComponent<VehicleWheelsRotation>();
        for (SceneObject** w : {&fl, &fr, &rl, &rr}) *w = scene->createObject("Wheel", car);
        spin->FL = fl;
        spin->FR = fr;
        spin->RL = rl;
        spin->RR = rr;
        spin->wheelRadius = 0.4f;
        engine.frame(1.0 / 60.0);  // first frame
    }
    void frames(int n) { runFrames(engine, n); }
    // A wheel's forward axis in the car's frame (the wheels hang straight under the car).
    static glm::vec3 facing(SceneObject* w) { return w->transform().forward(); }

    platform::Engine engine;
    platform::Scene* scene = nullptr;
    VehicleWheelsRotation* spin = nullptr;
    SceneObject *fl = nullptr, *fr = nullptr, *rl = nullptr, *rr = nullptr;
};

bool near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-3f; }
}  // namespace

TEST_F(WheelsTest, OneTurnASecondAtTwoPiTimesTheRadius) {
    spin->speed = glm::two_pi<float>() * spin->wheelRadius;
    EXPECT_NEAR(spin->turnDegrees(1.0f), 360.0f, 1e-2f);
    frames(15);  // a quarter turn: +90° about x takes forward (+z) to -y; the mirrored side to +y
    EXPECT_TRUE(near(facing(fl), {0, -1, 0}));
    EXPECT_TRUE(near(facing(rl), {0, -1, 0}));
    EXPECT_TRUE(near(facing(fr), {0, 1, 0}));
    EXPECT_TRUE(near(facing(rr), {0, 1, 0}));
    frames(45);
    for (SceneObject* w : {fl, fr, rl, rr}) {
        EXPECT_TRUE(near(facing(w), {0, 0, 1})) << "a whole turn in one second";
        EXPECT_TRUE(near(w->transform().up(), {0, 1, 0}));
    }
}

TEST_F(WheelsTest, StillAtZeroAndBackwardsBelowZero) {
    spin->speed = 0.0f;
    frames(30);
    EXPECT_TRUE(near(facing(fl), {0, 0, 1}));
    spin->speed = -glm::two_pi<float>() * spin->wheelRadius;
    frames(15);
    EXPECT_TRUE(near(facing(fl), {0, 1, 0}));
    EXPECT_TRUE(near(facing(fr), {0, -1, 0}));
}

TEST_F(WheelsTest, ZeroRadiusHoldsTheWheelsWithOneErrorLine) {
    spin->speed = 3.0f;
    spin->wheelRadius = 0.0f;
    platform::LogCapture log;
    frames(10);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(near(facing(fl), {0, 0, 1}));
}
