// The capsule mover: walkable and steep slopes, low and high steps, sliding along a wall, and
// gravity only with the ground move.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class MoverTest : public PhysicsTest {
protected:
    void SetUp() override {
        floor();
        // Feet at the origin, capsule 2 m tall, kept a skin's width off the floor.
        mover = object("Walker", {0, 0.08f, 0})->addComponent<CharacterMover>();
        mover->setCentre({0, 1, 0});
    }
    glm::vec3 feet() const { return mover->object().transform().position(); }
    void walk(glm::vec3 velocity, int count) {
        for (int i = 0; i < count; ++i) {
            mover->groundMove(velocity);
            steps(1);
        }
    }
    // A ramp as a triangle mesh rising along +x from x = 1 at `degrees`.
    void ramp(float degrees) {
        float a = glm::radians(degrees), length = 8.0f;
        glm::vec3 top(1 + length * std::cos(a), length * std::sin(a), 0);
        auto* mesh = object("Ramp", {0, 0, 0})->addComponent<MeshCollider>();
        mesh->setMesh({{1, 0, -3}, {1, 0, 3}, top + glm::vec3(0, 0, 3), top + glm::vec3(0, 0, -3)}, {0, 1, 2, 0, 2, 3});
    }

    CharacterMover* mover = nullptr;
};

TEST_F(MoverTest, WalksUpAWalkableSlopeButNotASteepOne) {
    ramp(30);
    walk({2, 0, 0}, 150);
    EXPECT_GT(feet().x, 4.0f);
    EXPECT_NEAR(feet().y, (feet().x - 1) * std::tan(glm::radians(30.0f)), 0.35f) << "on the ramp";
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(MoverTest, StopsAtASlopeSteeperThanTheLimit) {
    ramp(60);
    walk({2, 0, 0}, 150);
    EXPECT_LT(feet().x, 1.0f);
    EXPECT_LT(feet().y, 0.3f);
    EXPECT_TRUE(hasFlag(mover->collisionFlags(), CollisionFlags::Sides) || mover->isGrounded());
}

TEST_F(MoverTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float stepOffset;
        float radius;
        float height;
        bool climbs;
    };
    // The rounded foot of the capsule must not ride up a riser taller than the step offset.
    for (Case c : {Case{0.3f, 0.5f, 0.25f, true}, Case{0.3f, 0.5f, 0.5f, false}, Case{0.05f, 0.3f, 0.2f, false},
                   Case{0.05f, 0.5f, 0.2f, false}, Case{0.05f, 0.3f, 0.04f, true}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.stepOffset << " radius " << c.radius << " riser "
                                        << c.height);
        mover->stepOffset = c.stepOffset;
        mover->setRadius(c.radius);
        SceneObject* step = &box("Step", {3, c.height / 2, 0}, {2, c.height, 6})->object();
        mover->object().transform().setPosition({0, 0.08f, 0});
        walk({2, 0, 0}, 100);
        if (c.climbs) {
            EXPECT_GT(feet().x, 2.5f);
            EXPECT_NEAR(feet().y, c.height + mover->skinWidth, 0.05f);
        } else {
            EXPECT_LT(feet().x, 2.0f);
            EXPECT_LT(feet().y, 0.1f + mover->skinWidth);
        }
        step->setActive(false);
    }
}

TEST_F(MoverTest, SlidesAlongAWall) {
    box("Wall", {2, 1, 0}, {0.2f, 2, 20});
    walk({2, 0, 2}, 100);
    EXPECT_LE(feet().x, 2 - 0.1f - mover->radius() + 0.01f) << "never into the wall";
    EXPECT_GT(feet().x, 1.2f);
    EXPECT_GT(feet().z, 3.0f) << "kept going along it";
    EXPECT_TRUE(hasFlag(mover->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(MoverTest, GravityOnlyWithTheGroundMove) {
    mover->object().transform().setPosition({0, 3, 0});
    for (int i = 0; i < 50; ++i) {
        mover->move({0.02f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(feet().y, 3.0f, 1e-4f) << "the plain move does not fall";
    EXPECT_NEAR(feet().x, 1.0f, 1e-4f);
    EXPECT_FALSE(mover->isGrounded());
    int fell = 0;
    while (!mover->groundMove({0, 5, 0}) && fell < 200) {  // the vertical part is ignored
        ++fell;
        steps(1);
    }
    EXPECT_LT(fell, 50) << "about 0.75 s to fall 3 m";
    EXPECT_NEAR(feet().y, mover->skinWidth, 0.03f);
    EXPECT_TRUE(mover->isGrounded());
    walk({0, 0, 0}, 20);
    EXPECT_NEAR(feet().y, mover->skinWidth, 0.03f) << "stands still on the ground";
}

TEST_F(MoverTest, SizeChangesAtRunTimeAndOtherBodiesMeetIt) {
    box("Wall", {2, 1, 0}, {0.2f, 2, 20});
    mover->setRadius(0.25f);  // narrower: gets closer to the wall
    walk({2, 0, 0}, 60);
    EXPECT_GT(feet().x, 2 - 0.1f - 0.5f + 0.1f);
    // A crate dropped on the character lands on its capsule.
    Rigidbody* crate = body(box("Crate", feet() + glm::vec3(0, 4, 0), {0.4f, 0.4f, 0.4f}));
    steps(80);
    EXPECT_GT(crate->object().transform().position().y, 2.0f);
}

}  // namespace
}  // namespace physics_test
