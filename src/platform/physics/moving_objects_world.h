// A Bullet world whose passes over every object each step (kinematic states, boxes, islands) walk
// only the objects that can move: a level's static colliders, which Bullet would visit in each of
// those passes only to find nothing to do, cost nothing per step. Platform-internal (includes Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::detail {

class MovingObjectsWorld final : public btDiscreteDynamicsWorld {
public:
    MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;

    // Bodies and the colliders that are not static, in the world's own order (which a removal
    // changes), worked out again after objects came or went.
    const btAlignedObjectArray<btCollisionObject*>& movingObjects();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void joined(btCollisionObject* object);

    btAlignedObjectArray<btCollisionObject*> moving_;
    bool movingStale_ = true;
};

}  // namespace platform::detail
