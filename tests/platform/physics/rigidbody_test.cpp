// Bodies: force modes against mass, gravity switch, kinematic bodies and physics-safe moves,
// moving a dynamic body by hand, and a ragdoll held by kinematic limbs until released.
#include "physics_fixture.h"

namespace physics_test {
namespace {

Rigidbody* floating(PhysicsTest& t, Rigidbody* rb) {
    rb->useGravity = false;
    rb->drag = 0;
    return rb;
}

TEST_F(PhysicsTest, AccelerationAndVelocityChangeIgnoreMassForceAndImpulseDoNot) {
    struct Case {
        ForceMode mode;
        float lightSpeed;  // what 10 units of push gives a 1 kg and a 4 kg body after one step
        float heavySpeed;
    };
    const Case cases[] = {{ForceMode::VelocityChange, 10, 10},
                          {ForceMode::Acceleration, 0.2f, 0.2f},
                          {ForceMode::Impulse, 10, 2.5f},
                          {ForceMode::Force, 0.2f, 0.05f}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        z += 10;
        Rigidbody* light = floating(*this, body(box("Light", {0, 0, z}, {1, 1, 1}), 1.0f));
        Rigidbody* heavy = floating(*this, body(box("Heavy", {5, 0, z}, {1, 1, 1}), 4.0f));
        steps(1);
        light->addForce({10, 0, 0}, c.mode);
        heavy->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(light->velocity().x, c.lightSpeed, 1e-3f);
        EXPECT_NEAR(heavy->velocity().x, c.heavySpeed, 1e-3f);
    }
}

TEST_F(PhysicsTest, GravityOnlyWhenAsked) {
    Rigidbody* falls = body(box("Falls", {0, 10, 0}, {1, 1, 1}));
    Rigidbody* hovers = body(box("Hovers", {5, 10, 0}, {1, 1, 1}));
    hovers->useGravity = false;
    steps(50);
    EXPECT_NEAR(falls->velocity().y, -9.81f, 0.05f) << "one second of falling";
    EXPECT_NEAR(hovers->object().transform().position().y, 10.0f, 1e-4f);
    hovers->useGravity = true;  // switched at run time
    steps(10);
    EXPECT_LT(hovers->velocity().y, -1.5f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    floor();
    auto* pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kinematic = body(pusher);
    kinematic->isKinematic = true;
    Rigidbody* crate = body(box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
    auto* crateShape = crate->object().getComponent<BoxCollider>();
    crateShape->setMaterial({.dynamicFriction = 0.1f, .staticFriction = crateShape->material().staticFriction});
    steps(5);
    for (int i = 0; i < 50; ++i) {
        pusher->object().transform().translate({0.04f, 0, 0});  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher->object().transform().position().x, 0.0f, 1e-4f) << "physics never moves a kinematic body";
    EXPECT_GT(crate->object().transform().position().x, 0.9f) << "pushed ahead";
    // A physics-safe move carries it there in the next step.
    kinematic->movePosition({-5, 0.5f, 0});
    kinematic->moveRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    steps(1);
    EXPECT_NEAR(pusher->object().transform().position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(pusher->object().transform().rotation()), 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodiesOwnTheirPoseUnlessMovedByHand) {
    Rigidbody* ball = body(object("Ball", {0, 10, 0})->addComponent<SphereCollider>());
    steps(10);
    float fell = 10.0f - ball->object().transform().position().y;
    EXPECT_GT(fell, 0.1f);
    ball->object().transform().setPosition({3, 20, 0});  // teleport, keeping the fall speed
    float speed = ball->velocity().y;
    steps(1);
    EXPECT_NEAR(ball->object().transform().position().x, 3.0f, 1e-4f);
    EXPECT_LT(ball->object().transform().position().y, 20.0f);
    EXPECT_LT(ball->velocity().y, speed);
    ball->moveRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    steps(1);
    EXPECT_NEAR(glm::angle(ball->rotation()), 1.0f, 1e-3f);
    ball->freezeRotationZ = true;
    ball->setAngularVelocity({0, 0, 3});
    ball->addTorque({0, 0, 5}, ForceMode::Impulse);
    steps(2);
    EXPECT_NEAR(glm::angle(ball->rotation()), 1.0f, 1e-3f) << "frozen about z";
}

TEST_F(PhysicsTest, MaterialFrictionDecidesHowFarABodySlides) {
    floor()->setMaterial({.dynamicFriction = 0.6f});
    auto* capsule = object("Runner", {0, 0.5f, 0})->addComponent<CapsuleCollider>();
    capsule->setDirection(0);  // lying down, and frozen, so it slides rather than rolls
    Rigidbody* rb = body(capsule, 70);
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
    auto slide = [&] {
        float from = capsule->object().transform().position().x;
        rb->addForce({4, 0, 0}, ForceMode::VelocityChange);
        steps(75);
        return capsule->object().transform().position().x - from;
    };
    steps(5);
    // Sides combine as the average: 0.6 stops 4 m/s in about 1.4 m; with the runner's friction
    // switched off (as a jump does) 0.3 takes about 2.7 m.
    EXPECT_NEAR(slide(), 1.4f, 0.3f);
    capsule->setMaterial({.dynamicFriction = 0.0f, .staticFriction = 0.0f});
    EXPECT_NEAR(slide(), 2.7f, 0.3f);
}

// Two limbs hinged at the shoulder, hanging from a kinematic torso: frozen while kinematic,
// swinging down, joined, once the arm is released.
TEST_F(PhysicsTest, RagdollLimbsHoldWhileKinematicAndFallJoinedWhenReleased) {
    floor();
    SceneObject* torso = object("Torso", {0, 3, 0});
    torso->addComponent<BoxCollider>()->setSize({0.6f, 1.0f, 0.3f});
    Rigidbody* torsoBody = torso->addComponent<Rigidbody>();
    torsoBody->isKinematic = true;
    SceneObject* arm = object("Arm", {0.8f, 3.4f, 0}, torso);  // sticks out sideways from the shoulder
    auto* armShape = arm->addComponent<CapsuleCollider>();
    armShape->setRadius(0.1f);
    armShape->setHeight(0.8f);
    armShape->setDirection(0);
    Rigidbody* armBody = arm->addComponent<Rigidbody>();
    armBody->isKinematic = true;
    auto* shoulder = arm->addComponent<CharacterJoint>();
    shoulder->connectedBody = torsoBody;
    shoulder->anchor = {-0.45f, 0, 0};
    shoulder->swing1Limit = shoulder->swing2Limit = 100.0f;
    steps(30);
    EXPECT_NEAR(arm->transform().position().y, 3.4f, 1e-4f) << "frozen while kinematic";

    armBody->isKinematic = false;
    steps(60);
    glm::vec3 shoulderNow = arm->transform().transformPoint(shoulder->anchor);
    EXPECT_LT(arm->transform().position().y, 3.2f) << "the arm swung down";
    EXPECT_LT(glm::distance(shoulderNow, glm::vec3(0.35f, 3.4f, 0)), 0.05f) << "still joined at the shoulder";
    EXPECT_NEAR(torso->transform().position().y, 3.0f, 1e-4f);

    torsoBody->isKinematic = false;  // the whole figure goes limp and drops to the floor
    steps(100);
    EXPECT_LT(torso->transform().position().y, 0.7f);
    shoulderNow = arm->transform().transformPoint(shoulder->anchor);
    glm::vec3 torsoShoulder = torso->transform().transformPoint({0.35f, 0.4f, 0});
    EXPECT_LT(glm::distance(shoulderNow, torsoShoulder), 0.05f);
}

// Islands are worked out over the bodies alone, each remembering its place in the world's list,
// which statics coming and going reshuffle: a stack resting among statics still sleeps as one,
// a static taken away from under a box wakes only the boxes that rested on it, and a box knocked
// by a moving collider wakes the stack it leans on.
TEST_F(PhysicsTest, BodiesAmongComingAndGoingStaticsSleepAndWakeByTheirIslands) {
    std::vector<BoxCollider*> statics;
    for (int i = 0; i < 6; ++i) statics.push_back(box("Shelf", {float(i) * 3.0f - 20.0f, 1, -6}, {1, 2, 1}));
    floor();
    BoxCollider* plinth = box("Plinth", {6, 0.25f, 0}, {1, 0.5f, 1});
    steps(1);  // the statics first in the world's list, the bodies after them
    Rigidbody* onPlinth = body(box("OnPlinth", {6, 1.0f, 0}, {0.8f, 0.8f, 0.8f}));
    Rigidbody* lower = body(box("Lower", {0, 0.5f, 0}, {1, 1, 1}));
    Rigidbody* upper = body(box("Upper", {0, 1.5f, 0}, {1, 1, 1}));
    for (int i = 0; i < 4; ++i) statics.push_back(box("Shelf", {float(i) * 3.0f - 20.0f, 1, 6}, {1, 2, 1}));
    steps(5);
    statics.front()->object().setActive(false);  // the world's list is reordered
    statics[3]->object().setActive(false);
    steps(200);
    ASSERT_TRUE(lower->isSleeping() && upper->isSleeping() && onPlinth->isSleeping());

    plinth->object().setActive(false);
    steps(1);
    EXPECT_FALSE(onPlinth->isSleeping()) << "its support went away";
    EXPECT_TRUE(lower->isSleeping() && upper->isSleeping()) << "another island";
    steps(30);
    EXPECT_LT(onPlinth->object().transform().position().y, 0.5f);

    SceneObject* pusher = object("Pusher", {-2, 1.5f, 0});
    pusher->addComponent<BoxCollider>()->setSize({1, 1, 1});
    pusher->addComponent<Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 20; ++i) {
        pusher->transform().setPosition({-2.0f + float(i) * 0.1f, 1.5f, 0});
        steps(1);
    }
    EXPECT_FALSE(upper->isSleeping()) << "knocked";
    EXPECT_FALSE(lower->isSleeping()) << "woken with the box it carries";
}

}  // namespace
}  // namespace physics_test
