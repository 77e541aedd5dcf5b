// The mover's capsule sweep against Bullet's own: upright boxes take the exact path, and must hit
// what Bullet hits, as far along and facing the same way; other shapes go through Bullet itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/capsule_sweep.h"

namespace {

struct Hit {
    bool hit = false;
    float distance = 0;
    btVector3 normal{0, 0, 0};
};

class CapsuleSweepTest : public ::testing::Test {
protected:
    CapsuleSweepTest() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {}
    ~CapsuleSweepTest() override {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void add(std::unique_ptr<btCollisionShape> shape, const btTransform& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(at);
        world.addCollisionObject(o.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
    void box(btVector3 half, btVector3 at, btQuaternion turn = btQuaternion::getIdentity()) {
        add(std::make_unique<btBoxShape>(half), btTransform(turn, at));
    }
    Hit ours(btVector3 from, btVector3 to) {
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        platform::detail::sweepCapsule(world, capsule, from, to, cb);
        return read(cb, from, to);
    }
    Hit bullets(btVector3 from, btVector3 to) {
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        return read(cb, from, to);
    }
    static Hit read(const btCollisionWorld::ClosestConvexResultCallback& cb, btVector3 from, btVector3 to) {
        Hit h;
        h.hit = cb.hasHit();
        if (h.hit) {
            h.distance = float(cb.m_closestHitFraction * (to - from).length());
            h.normal = cb.m_hitNormalWorld.normalized();
        }
        return h;
    }
    void expectSame(btVector3 from, btVector3 to) {
        Hit a = ours(from, to), b = bullets(from, to);
        SCOPED_TRACE(testing::Message() << "from (" << from.x() << ", " << from.y() << ", " << from.z() << ") to ("
                                        << to.x() << ", " << to.y() << ", " << to.z() << ")");
        ASSERT_EQ(a.hit, b.hit);
        if (!a.hit) return;
        EXPECT_NEAR(a.distance, b.distance, 2e-4f);
        EXPECT_NEAR((a.normal - b.normal).length(), 0.0f, 2e-3f);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btCapsuleShape capsule{0.5f, 1.0f};  // 2 m end to end
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

TEST_F(CapsuleSweepTest, MatchesBulletOnFacesEdgesAndTouches) {
    box({50, 0.5f, 50}, {0, -0.5f, 0});                                          // floor
    box({0.5f, 1, 0.5f}, {4, 1, 0});                                             // pillar
    box({1, 0.15f, 1}, {-4, 0.15f, 0}, btQuaternion(btVector3(0, 1, 0), 0.5f));  // turned low step
    struct Case {
        btVector3 from, to;
    } cases[] = {
        {{0, 1.08f, 0}, {0, 0.9f, 0}},                         // down onto the floor
        {{0, 1.08f, 0}, {0, 1.5f, 0}},                         // up, away from it
        {{2, 1.08f, 0}, {3.5f, 1.08f, 0}},                     // head-on into the pillar's face
        {{2, 1.08f, 1.02f}, {6, 1.08f, 1.0f}},                 // grazing the pillar's edge
        {{3.302f, 1.38f, 0.946f}, {3.1966f, 1.38f, 0.8886f}},  // brushing past its edge within a millimetre
        {{2.96f, 1.2f, 0}, {2.5f, 1.2f, 0}},                   // touching the pillar, moving away
        {{2.96f, 1.2f, 0}, {3.2f, 1.2f, 0}},                   // touching the pillar, pressing on
        {{2.9f, 1.2f, 0}, {3.2f, 1.2f, 0.2f}},                 // a little inside its rounding
        {{4, 4, 0.7f}, {4, 1, 0.9f}},                          // down onto the pillar's top edge
        {{-1, 1.38f, 0.3f}, {-4, 1.38f, 0}},                   // over the turned step, towards its edge
        {{-1, 1.1f, 0.3f}, {-4, 1.1f, 0}},                     // into the turned step's side
        {{0, 1.08f, 8}, {1, 1.08f, 9}},                        // nothing in the way
    };
    for (const Case& c : cases) expectSame(c.from, c.to);
}

TEST_F(CapsuleSweepTest, MatchesBulletOnRandomSweepsAroundTurnedBoxes) {
    box({0.5f, 1, 0.5f}, {0, 1, 0}, btQuaternion(btVector3(0, 1, 0), 0.7f));
    box({1.5f, 0.2f, 0.7f}, {3, 0.2f, 1}, btQuaternion(btVector3(0, 1, 0), -1.2f));
    // Tilted: not upright, so Bullet's own sweep answers; the result must still be Bullet's.
    box({1, 0.1f, 1}, {-3, 0.5f, -1}, btQuaternion(btVector3(1, 0, 0), 0.4f));
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-5, 5), height(0.6f, 3.0f), step(-2, 2);
    for (int i = 0; i < 300; ++i) {
        btVector3 from(across(random), height(random), across(random));
        btVector3 to = from + btVector3(step(random), step(random) * 0.5f, step(random));
        expectSame(from, to);
    }
}

}  // namespace
