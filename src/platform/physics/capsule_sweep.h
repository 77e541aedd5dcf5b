// Convex sweeps of the upright capsule of a character mover, with a closed-form path for boxes
// standing upright (floors, walls, pillars), the bulk of what a mover meets. Platform-internal.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::detail {

// Like btCollisionWorld::convexSweepTest for `capsule` (upright, along y) moving from `from` to
// `to` without turning: reports the closest hit among the objects `callback` accepts. Upright
// boxes are swept exactly from their distance to the capsule; every other shape, and any case the
// exact path cannot settle, goes to Bullet's own sweep.
void sweepCapsule(btCollisionWorld& world, const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                  btCollisionWorld::ClosestConvexResultCallback& callback);

}  // namespace platform::detail
