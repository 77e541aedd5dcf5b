// The worlds' records behind handles: a handle to a record that has gone finds nothing, even when
// its slot is used again, and bodies that leave while their contacts are listed are not counted.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/record_pool.h"

using namespace physics_test;

namespace {

struct Note {
    platform::detail::RecordHandle<Note> handle;
    int value = 0;
};

}  // namespace

TEST(RecordPoolTest, HandlesFindTheirRecordUntilItIsReleasedAndNeverItsSuccessor) {
    auto& pool = platform::detail::recordPool<Note>();
    Note* first = pool.create();
    first->value = 1;
    const auto firstHandle = first->handle;
    Note* second = pool.create();
    EXPECT_EQ(firstHandle.get(), first);
    EXPECT_EQ(second->handle->value, 0);

    pool.release(first);
    EXPECT_EQ(firstHandle.get(), nullptr);
    EXPECT_FALSE(firstHandle);
    Note* reused = pool.create();  // takes the freed slot
    EXPECT_EQ(reused->handle.index(), firstHandle.index());
    EXPECT_EQ(firstHandle.get(), nullptr) << "an old handle does not answer for the slot's new record";
    EXPECT_EQ(reused->handle.get(), reused);

    EXPECT_FALSE(platform::detail::RecordHandle<Note>()) << "a default handle is empty";
    pool.release(reused);
    pool.release(second);
    EXPECT_EQ(pool.live(), 0u);
}

TEST_F(PhysicsTest, ABodyThatLeavesWhileTouchingIsNoLongerCountedAndOthersKeepTheirCounts) {
    floor();
    BoxCollider* a = box("A", {-3, 0.5f, 0}, {1, 1, 1});
    BoxCollider* b = box("B", {3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* bodyA = body(a);
    Rigidbody* bodyB = body(b);
    steps(20);
    ASSERT_EQ(bodyA->touchingCount(), 1);
    ASSERT_EQ(bodyB->touchingCount(), 1);

    bodyA->setEnabled(false);  // its record goes; the pair with the floor is still listed
    EXPECT_EQ(bodyA->touchingCount(), 0);
    a->setEnabled(false);  // the collider's pairs go and the counts are made again
    EXPECT_EQ(bodyB->touchingCount(), 1);
    steps(2);
    EXPECT_EQ(bodyB->touchingCount(), 1);

    bodyA->setEnabled(true);
    a->setEnabled(true);
    steps(5);
    EXPECT_EQ(bodyA->touchingCount(), 1) << "a new record, counted again";
}
