// The world's per-step passes over the objects that can move. Each does what Bullet's own pass does,
// in the same order, for every object it would change: a static collider is never active (so its
// box is never updated), never kinematic, and keeps the island marks it is given when it joins.
#include "platform/physics/moving_objects_world.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace platform::detail {
namespace {

// A static collider's island marks, as Bullet's own passes leave them every step.
void markStatic(btCollisionObject& object) {
    object.setIslandTag(-1);
    object.setCompanionId(-2);
    object.setHitFraction(btScalar(1.0));
}

// Bodies, and colliders placed as kinematic (the world's moving colliders keep Bullet's static flag
// beside the kinematic one).
bool canMove(const btCollisionObject& object) {
    return btRigidBody::upcast(&object) != nullptr || !object.isStaticObject() || object.isKinematicObject();
}

// Islands over the moving objects: the union-find runs over the non-static, non-kinematic ones,
// numbered in the world's order, each remembering its place in the world's array.
class MovingObjectsIslands final : public btSimulationIslandManager {
public:
    explicit MovingObjectsIslands(MovingObjectsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        const btAlignedObjectArray<btCollisionObject*>& moving = world_.movingObjects();
        int index = 0;
        for (int i = 0; i < moving.size(); ++i) {
            btCollisionObject* object = moving[i];
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.0));
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        const btAlignedObjectArray<btCollisionObject*>& moving = world_.movingObjects();
        int index = 0;
        for (int i = 0; i < moving.size(); ++i) {
            btCollisionObject* object = moving[i];
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

private:
    MovingObjectsWorld& world_;
};

}  // namespace

MovingObjectsWorld::MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base made its own island manager and frees whichever it holds the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(MovingObjectsIslands), 16);
    m_islandManager = new (memory) MovingObjectsIslands(*this);
}

void MovingObjectsWorld::joined(btCollisionObject* object) {
    movingStale_ = true;
    if (!canMove(*object)) markStatic(*object);
}

void MovingObjectsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    joined(object);
}

void MovingObjectsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    movingStale_ = true;
}

void MovingObjectsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    movingStale_ = true;
}

void MovingObjectsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    movingStale_ = true;
}

void MovingObjectsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    movingStale_ = true;
}

const btAlignedObjectArray<btCollisionObject*>& MovingObjectsWorld::movingObjects() {
    if (movingStale_) {
        moving_.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (canMove(*m_collisionObjects[i])) moving_.push_back(m_collisionObjects[i]);
        movingStale_ = false;
    }
    return moving_;
}

void MovingObjectsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
    BT_PROFILE("updateAabbs");
    const btAlignedObjectArray<btCollisionObject*>& moving = movingObjects();
    for (int i = 0; i < moving.size(); ++i)
        if (moving[i]->isActive()) updateSingleAabb(moving[i]);
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
    const btAlignedObjectArray<btCollisionObject*>& moving = movingObjects();
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(moving[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace platform::detail
