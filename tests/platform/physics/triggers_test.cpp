// Trigger volumes and collisions: enter once, leave on parting, deactivation and destruction,
// both sides told, and the body's object told for a collider on its child.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Calls = std::vector<std::string>;

// These tests check that two touching objects both hear about it, and hear it once. Recorders turn
// each call into text such as "enter Ball". The trigger tests place or move objects through their
// transforms, step the world, and compare those logs. makePair gives them a volume with a
// kinematic ball outside it, and moveTo slides the ball and steps so that the overlap is noticed.
// The last two tests use falling bodies instead, so there the number of steps decides how far the
// fall has got.
class TriggerTest : public PhysicsTest {
protected:
    // A static volume at `at` and a kinematic ball beside it that a test slides in and out.
    struct Pair {
        SceneObject* volume;
        SceneObject* ball;
        Recorder* volumeCalls;
        Recorder* ballCalls;
    };
    // The volume reaches 1 unit from its centre and the ball's centre starts 5 units away along x,
    // so a new pair is apart and both logs start empty. The recorders are attached before the
    // first step, so no call can come before them.
    Pair makePair(glm::vec3 at) {
        Pair p;
        p.volume = &box("Volume", at, {2, 2, 2}, true)->object();
        auto* sphere = object("Ball", at + glm::vec3(5, 0, 0))->addComponent<SphereCollider>();
        p.ball = &sphere->object();
        body(sphere)->isKinematic = true;
        p.volumeCalls = record(p.volume);
        p.ballCalls = record(p.ball);
        return p;
    }
    // Setting the position alone tells nobody. The steps that follow bring the enter and leave
    // calls, so a test can read the logs as soon as this returns.
    void moveTo(SceneObject* o, glm::vec3 position) {
        o->transform().setPosition(position);
        steps(2);
    }
};

TEST_F(TriggerTest, EnterOnceWhileInsideThenLeaveOnParting) {
    Pair p = makePair({0, 0, 0});
    steps(2);
    EXPECT_TRUE(p.volumeCalls->calls.empty());
    moveTo(p.ball, {0.5f, 0, 0});
    moveTo(p.ball, {-0.3f, 0.2f, 0});  // still inside: no second enter
    // The whole log is compared, not just its last entry: a repeated enter would give {"enter
    // Ball", "enter Ball"} and fail here.
    EXPECT_EQ(p.volumeCalls->calls, (Calls{"enter Ball"}));
    EXPECT_EQ(p.ballCalls->calls, (Calls{"enter Volume"}));
    moveTo(p.ball, {5, 0, 0});
    EXPECT_EQ(p.volumeCalls->calls, (Calls{"enter Ball", "leave Ball"}));
    EXPECT_EQ(p.ballCalls->calls, (Calls{"enter Volume", "leave Volume"}));
    moveTo(p.ball, {0, 0, 0});
    EXPECT_EQ(p.volumeCalls->calls.back(), "enter Ball") << "each new entry is told again";
}

TEST_F(TriggerTest, LeaveWhenEitherSideGoesAway) {
    struct Case {
        const char* name;
        bool destroy;
        bool volumeGoes;
    };
    const Case cases[] = {{"deactivate volume", false, true},
                          {"deactivate ball", false, false},
                          {"destroy volume", true, true},
                          {"destroy ball", true, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its pair 20 units further on, at x = 20, 40, 60 and 80. The ball starts
        // only 5 units from its own volume, so pairs left over from earlier cases stay out of
        // reach.
        x += 20;
        Pair p = makePair({x, 0, 0});
        moveTo(p.ball, {x, 0, 0});
        ASSERT_EQ(p.volumeCalls->calls, (Calls{"enter Ball"}));
        // goes is the side taken away, leaves is that side's own log, and stays is the log of the
        // side that remains. For "destroy ball", stays is the volume's log and must end in "leave
        // Ball".
        SceneObject* goes = c.volumeGoes ? p.volume : p.ball;
        Recorder* stays = c.volumeGoes ? p.ballCalls : p.volumeCalls;
        Recorder* leaves = c.volumeGoes ? p.volumeCalls : p.ballCalls;
        std::string gone = c.volumeGoes ? "Volume" : "Ball";
        std::string other = c.volumeGoes ? "Ball" : "Volume";
        if (c.destroy) {
            goes->destroy();
            // Destruction waits for the end of the frame, so the last entry is still the enter.
            // The departing side's log is read here and not again after the step, when its object
            // is gone.
            EXPECT_EQ(leaves->calls.back(), "enter " + other) << "nothing before the end of the frame";
            steps(1);
        } else {
            goes->setActive(false);
            // Deactivation differs from destruction: the leave is already in the log when
            // setActive returns, with no step in between.
            EXPECT_EQ(leaves->calls.back(), "leave " + other);
        }
        EXPECT_EQ(stays->calls.back(), "leave " + gone);
        steps(3);
        // Three more steps would show a leave that is repeated while the other side is away.
        // Counting finds a duplicate that looking at the last entry would miss.
        EXPECT_EQ(std::count(stays->calls.begin(), stays->calls.end(), "leave " + gone), 1) << "told once";
        if (!c.destroy) {
            // The ball has not moved since it was centred in the volume, so switching the missing
            // side back on is enough to make a new entry.
            goes->setActive(true);
            steps(2);
            EXPECT_EQ(stays->calls.back(), "enter " + gone) << "back inside: a new entry";
        }
    }
}

TEST_F(TriggerTest, StaticsNeverMeetAndLayersCanBeKeptApart) {
    Pair p = makePair({0, 0, 0});
    // A static collider inside the static volume: no moving side, no call.
    box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    steps(2);
    EXPECT_TRUE(p.volumeCalls->calls.empty());
    // The layer and its rule are set while the ball is still 5 units away, so the move inside
    // happens with the pair already kept apart.
    p.ball->setLayer(8);
    setLayerCollision(8, 0, false);
    moveTo(p.ball, {0, 0, 0});
    EXPECT_TRUE(p.volumeCalls->calls.empty());
    // The ball stays where it is. Allowing the layers to meet must be enough for the overlap that
    // already exists to be told as an enter.
    setLayerCollision(8, 0, true);
    steps(2);
    EXPECT_EQ(p.volumeCalls->calls, (Calls{"enter Ball"}));
}

TEST_F(PhysicsTest, CollisionTellsBothSidesOnceWithTheContact) {
    Recorder* ground = record(&floor()->object());
    auto* crate = box("Crate", {0, 1, 0}, {1, 1, 1});
    body(crate, 10.0f);
    Recorder* crateCalls = record(&crate->object());
    steps(100);
    // This is an assertion because contacts[0] is read next: without a hit the test has to stop
    // here.
    ASSERT_EQ(crateCalls->calls, (Calls{"hit Floor"}));
    EXPECT_EQ(ground->calls, (Calls{"hit Crate"}));
    const Contact& c = crateCalls->contacts[0];
    EXPECT_EQ(c.otherCollider->typeName(), "BoxCollider");
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "points from the floor towards the crate";
    EXPECT_GT(c.impulse.y, 0.0f);
    EXPECT_GT(c.relativeVelocity.y, 0.5f) << "the floor rises towards the falling crate";
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    // Each side gets the contact from its own point of view, so the same touch has its normal at
    // +1 for the crate and at -1 for the floor.
    EXPECT_NEAR(ground->contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_TRUE(crate->attachedRigidbody()->isTouching());
    EXPECT_NEAR(crate->object().transform().position().y, 0.5f, 0.02f) << "rests on the floor";
}

TEST_F(PhysicsTest, ColliderOnAChildTellsItsObjectAndTheBody) {
    floor();
    box("Volume", {0, 0.5f, 0}, {4, 1, 4}, true);
    SceneObject* car = object("Car", {0, 2, 0});
    Rigidbody* rb = car->addComponent<Rigidbody>();
    // The car has the body but no collider, and the bumper has the collider but no body. The
    // bumper's underside starts at 2 - 0.25 = 1.75 and the volume's top is at 1, so it falls 0.75
    // to enter and 1 more to hit the floor. That fixes the order of the two calls.
    SceneObject* bumper = object("Bumper", {0, 2, 0}, car);
    bumper->addComponent<BoxCollider>()->setSize({1, 0.5f, 1});
    Recorder* carCalls = record(car);
    Recorder* bumperCalls = record(bumper);
    steps(60);  // falls into the volume and comes to rest on the floor
    EXPECT_EQ(carCalls->calls, (Calls{"enter Volume", "hit Floor"}));
    EXPECT_EQ(bumperCalls->calls, (Calls{"enter Volume", "hit Floor"}));
    EXPECT_EQ(bumper->getComponent<BoxCollider>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace physics_test
