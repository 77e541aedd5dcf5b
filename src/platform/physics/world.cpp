// The physics world of one scene: Bullet set-up, components joining and leaving, teardown.
#include "platform/physics/world.h"

#include <algorithm>
#include <unordered_map>

#if BT_THREADSAFE
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>
#endif

#include "platform/physics/character_mover.h"
#include "platform/physics/joints.h"
#include "platform/physics/layers.h"
#include "platform/physics/moving_objects_world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_threads.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace platform::detail {
namespace {

std::uint64_t nextColliderId = 1;

// The colliders of every world by the object they sit on: a moved transform finds its colliders
// here without looking through the object's components.
std::unordered_map<const SceneObject*, std::vector<ColliderRecord*>> collidersByObject;

void watch(ColliderRecord& r) {
    SceneObject& object = r.component->object();
    object.transform().watch();
    collidersByObject[&object].push_back(&r);
}

void unwatch(ColliderRecord& r) {
    SceneObject& object = r.component->object();
    object.transform().unwatch();
    auto it = collidersByObject.find(&object);
    if (it == collidersByObject.end()) return;
    std::erase(it->second, &r);
    if (it->second.empty()) collidersByObject.erase(it);
}

// Layer pairs switched off in the matrix and items of one owner never meet, in the broadphase
// pass and for manifolds kept from before a change.
class LayerDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const Item* ia = itemOf(a);
        const Item* ib = itemOf(b);
        if (ia && ib && !PhysicsWorld::itemsMeet(*ia, *ib)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        const Item* ia = itemOf(a);
        const Item* ib = itemOf(b);
        if (ia && ib && !PhysicsWorld::itemsMeet(*ia, *ib)) return false;
        return btCollisionDispatcher::needsResponse(a, b);
    }
};

// The broadphase pairs boxes padded by a fixed margin, so neighbours a few centimetres apart are
// handed to the narrowphase every step although they cannot touch. Pairs whose true boxes (which
// already include the contact distance) are apart are skipped; a kept manifold is emptied, as the
// narrowphase would have done, so no stale point reaches the solver.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Both sides count alike, as level designers expect from the friction and bounce they set.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene, PhysicsSystem& system) : scene_(scene), system_(system) {
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<LayerDispatcher>(configuration_.get());
    dispatcher_->setNearCallback(&nearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
#if BT_THREADSAFE
    // With threads, islands are solved side by side, each by a solver of the pool, and the bodies
    // move in parallel; collision detection stays on this thread, so the contacts, and with them
    // every step's outcome, come in the same order whatever the number of threads.
    if (physicsThreadCount() > 1) {
        startPhysicsThreads();
        auto pool = std::make_unique<btConstraintSolverPoolMt>(btGetTaskScheduler()->getNumThreads());
        solverMt_ = std::make_unique<btSequentialImpulseConstraintSolverMt>();
        dynamics_ = std::make_unique<btDiscreteDynamicsWorldMt>(dispatcher_.get(), broadphase_.get(), pool.get(),
                                                                solverMt_.get(), configuration_.get());
        solver_ = std::move(pool);
    }
#endif
    if (!dynamics_) {
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
        dynamics_ = std::make_unique<MovingObjectsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                         configuration_.get());
    }
    dynamics_->setGravity(toBt(system_.gravity()));
    // Static things keep their boxes until they move; we update those by hand.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    contacts_.clear();
    for (VehicleRecord* v : vehicles_) {
        if (v->vehicle) dynamics_->removeAction(v->vehicle.get());
        v->component->record_ = nullptr;
        recordPool<VehicleRecord>().release(v);
    }
    for (JointRecord* j : joints_) {
        if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
        j->component->record_ = nullptr;
        recordPool<JointRecord>().release(j);
    }
    for (BodyRecord* b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        b->component->record_ = nullptr;
        recordPool<BodyRecord>().release(b);
    }
    for (ColliderRecord* c : colliders_) {
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
        unwatch(*c);
        c->component->record_ = nullptr;
        recordPool<ColliderRecord>().release(c);
    }
}

glm::vec3 PhysicsWorld::gravity() const { return system_.gravity(); }

ColliderRecord* PhysicsWorld::record(const Collider& c) { return c.record_; }
BodyRecord* PhysicsWorld::record(const Rigidbody& b) { return b.record_; }

bool PhysicsWorld::itemsMeet(const Item& a, const Item& b) {
    if (a.owner && a.owner == b.owner) return false;
    return layersCollide(a.layerObject->layer(), b.layerObject->layer());
}

ColliderRecord* PhysicsWorld::colliderOf(const Item& item, int childIndex) {
    if (item.collider) return item.collider;
    if (!item.body || item.body->colliders.empty()) return nullptr;
    const auto& children = item.body->colliders;
    if (childIndex >= 0 && childIndex < int(children.size())) return children[std::size_t(childIndex)];
    return children.front();
}

// --- joining and leaving ---

void PhysicsWorld::add(Collider& collider) {
    if (collider.record_) return;
    ColliderRecord* r = recordPool<ColliderRecord>().create();
    r->component = &collider;
    r->world = this;
    r->id = nextColliderId++;
    r->mover = dynamic_cast<CharacterMover*>(&collider) != nullptr;
    collider.record_ = r->handle;
    colliders_.push_back(r);
    unplaced_.push_back(r);
    // From now on its object's moves (and its parents') reach the world as they happen.
    watch(*r);
    dirty_ = true;
    // Trigger volumes under a mover move with it.
    if (r->mover) attachmentsDirty_ = true;
}

void PhysicsWorld::remove(Collider& collider, bool tell) {
    ColliderRecord* r = collider.record_;
    if (!r) return;
    // Cut the link first: a leave callback that disables this collider again finds nothing to do.
    collider.record_ = nullptr;
    if (tell) contacts_.forget(*r);
    else contacts_.drop(*r);
    unplace(*r);
    eraseValue(colliders_, r);
    eraseValue(unplaced_, r);
    if (r->queued) eraseValue(changed_, r);
    unwatch(*r);
    if (r->mover) attachmentsDirty_ = true;
    dirty_ = true;
    recordPool<ColliderRecord>().release(r);
}

void PhysicsWorld::add(Rigidbody& body) {
    if (body.record_) return;
    BodyRecord* r = recordPool<BodyRecord>().create();
    r->component = &body;
    r->world = this;
    body.record_ = r->handle;
    bodies_.push_back(r);
    dirty_ = attachmentsDirty_ = bodiesUnsorted_ = true;
}

void PhysicsWorld::remove(Rigidbody& body) {
    BodyRecord* r = body.record_;
    if (!r) return;
    body.record_ = nullptr;
    unbuildVehicles(r);
    unbuildJoints(r);
    // Its colliders become static, or join a body further up, at the next prepare().
    for (ColliderRecord* c : r->colliders) {
        c->placed = false;
        c->body = nullptr;
        c->childIndex = -1;
        unplaced_.push_back(c);
    }
    r->colliders.clear();
    for (ColliderRecord* c : colliders_)
        if (c->body == r) {
            unplace(*c);
            c->body = nullptr;
            unplaced_.push_back(c);
        }
    if (r->inWorld) {
        wakeAround(*r->body);
        removeBodyFromWorld(*r);
    }
    eraseValue(bodies_, r);
    dirty_ = attachmentsDirty_ = true;
    recordPool<BodyRecord>().release(r);
}

void PhysicsWorld::add(Joint& joint) {
    if (joint.record_) return;
    JointRecord* r = recordPool<JointRecord>().create();
    r->component = &joint;
    r->world = this;
    joint.record_ = r->handle;
    joints_.push_back(r);
    dirty_ = true;
}

void PhysicsWorld::remove(Joint& joint) {
    JointRecord* r = joint.record_;
    if (!r) return;
    joint.record_ = nullptr;
    if (r->constraint) {
        dynamics_->removeConstraint(r->constraint.get());
        if (r->a && r->a->body) r->a->body->activate(true);
        if (r->b && r->b->body) r->b->body->activate(true);
    }
    eraseValue(joints_, r);
    recordPool<JointRecord>().release(r);
}

void PhysicsWorld::add(VehicleController& vehicle) {
    if (vehicle.record_) return;
    VehicleRecord* r = recordPool<VehicleRecord>().create();
    r->component = &vehicle;
    r->world = this;
    vehicle.record_ = r->handle;
    vehicles_.push_back(r);
    dirty_ = true;
}

void PhysicsWorld::remove(VehicleController& vehicle) {
    VehicleRecord* r = vehicle.record_;
    if (!r) return;
    vehicle.record_ = nullptr;
    if (r->vehicle) dynamics_->removeAction(r->vehicle.get());
    eraseValue(vehicles_, r);
    recordPool<VehicleRecord>().release(r);
}

std::vector<Component*> PhysicsWorld::strangers() const {
    std::vector<Component*> out;
    auto stranger = [this](Component* c) { return c->object().scene() != scene_; };
    for (BodyRecord* b : bodies_)
        if (stranger(b->component)) out.push_back(b->component);
    for (ColliderRecord* c : colliders_)
        if (stranger(c->component)) out.push_back(c->component);
    for (JointRecord* j : joints_)
        if (stranger(j->component)) out.push_back(j->component);
    for (VehicleRecord* v : vehicles_)
        if (stranger(v->component)) out.push_back(v->component);
    return out;
}

void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    // Only dynamic bodies sleep; a world without any (a crowd of movers among statics) has none to wake.
    if (bodies_.empty() || !object.getCollisionShape()) return;
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* body = btRigidBody::upcast(other); body && !body->isStaticOrKinematicObject())
                body->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

const std::vector<ColliderRecord*>* collidersOn(const SceneObject& object) {
    auto it = collidersByObject.find(&object);
    return it == collidersByObject.end() ? nullptr : &it->second;
}

bool blocksMotion(const btCollisionObject* object, const SceneObject* self, int layer) {
    const Item* item = itemOf(object);
    if (!item || item->trigger || item->owner == self) return false;
    return layersCollide(layer, item->layerObject->layer());
}

PhysicsWorld* worldOf(Component& component) {
    PhysicsSystem* system = PhysicsSystem::current();
    if (!system) {
        static bool told = false;
        if (!told) {
            told = true;
            logError("physics is not installed: " + component.object().path() + " (" +
                     std::string(component.typeName()) +
                     ") and every physics component after it do nothing; call installPhysics(engine) first");
        }
        return nullptr;
    }
    return system->worldFor(component.object().scene());
}

}  // namespace platform::detail
