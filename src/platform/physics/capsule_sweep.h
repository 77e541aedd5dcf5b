// Convex sweeps of the upright capsule of a character mover, with a closed-form path for boxes
// standing upright (floors, walls, pillars), the bulk of what a mover meets. Platform-internal.
#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace platform::detail {

// The broadphase's entries whose boxes meet a box, gathered once for all the sweeps of one move,
// in the order the broadphase's own walk meets them.
struct NearbyObjects {
    std::vector<const btDbvtProxy*> proxies;
    btDbvtVolume box;     // what was asked for
    bool valid = false;  // false: the world's broadphase is not a tree; sweeps ask it themselves

    void gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi);
};

// Like btCollisionWorld::convexSweepTest for `capsule` (upright, along y) moving from `from` to
// `to` without turning: reports the closest hit among the objects `callback` accepts. Upright
// boxes are swept exactly from their distance to the capsule; every other shape, and any case the
// exact path cannot settle, goes to Bullet's own sweep.
// With `nearby` gathered over a box that holds the whole sweep, a short sweep tests those entries
// instead of walking the broadphase again: the same objects in the same order.
void sweepCapsule(btCollisionWorld& world, const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                  btCollisionWorld::ClosestConvexResultCallback& callback, const NearbyObjects* nearby = nullptr);

// Like btCollisionWorld::contactTest for `object`: with `nearby` gathered over a box that holds
// the object's, only those entries are tested, as the broadphase's walk would find them.
void contactTest(btCollisionWorld& world, btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback,
                 const NearbyObjects* nearby);

}  // namespace platform::detail
