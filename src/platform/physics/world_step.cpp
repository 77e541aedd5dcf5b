// One physics step of a world: scene poses in, Bullet step, body poses out, then the callbacks.
#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform::detail {

void PhysicsWorld::step(float dt) {
    // Joined and left since the last step.
    prepare();
    // Scene to Bullet: body settings, moved transforms, kinematic targets, resized shapes.
    syncBeforeStep(dt);
    prepare();
    // Drivers' input to the wheels.
    vehiclesBeforeStep(dt);
    // One fixed step; Bullet's own interpolation is not used.
    dynamics_->stepSimulation(dt, 0);
    // Bullet to scene: dynamic bodies own their objects' poses; wheels follow their suspension.
    writeBackAfterStep();
    vehiclesAfterStep(dt);
    // What started and stopped touching.
    reportContacts();
}

void PhysicsWorld::reportContacts() {
    contacts_.beginStep();
    btDispatcher& dispatcher = *dynamics_->getDispatcher();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const Item* ia = itemOf(m->getBody0());
        const Item* ib = itemOf(m->getBody1());
        // A manifold kept from before a layer change no longer counts.
        if (!ia || !ib || !itemsMeet(*ia, *ib)) continue;
        bool trigger = ia->trigger || ib->trigger;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Volumes count real overlap; solid contacts count while Bullet keeps the point.
            if (trigger && p.getDistance() > 0) continue;
            ColliderRecord* ca = colliderOf(*ia, p.m_index0);
            ColliderRecord* cb = colliderOf(*ib, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            contacts_.addPoint(*ca, *cb, trigger, p);
        }
    }
    contacts_.endStep(bodies_);
}

void PhysicsWorld::syncBeforeStep(float dt) {
    for (BodyRecord* b : bodies_) {
        if (!b->body) continue;
        applySettings(*b);
        Rigidbody& rb = *b->component;
        btRigidBody& body = *b->body;
        glm::vec3 com = b->applied.centreOfMass;
        if (b->applied.kinematic) {
            Pose object = worldPose(rb.object().transform());
            Pose target = object;
            if (b->movePosition) target.position = *b->movePosition;
            if (b->moveRotation) target.rotation = *b->moveRotation;
            Pose before = objectFrame(toPose(body.getWorldTransform()), com);
            // Bullet works out the kinematic velocity from the old and the new pose.
            body.setWorldTransform(toBt(bodyFrame(target, com)));
            b->velocityBeforeStep = dt > 0 ? (target.position - before.position) / dt : glm::vec3(0.0f);
            continue;
        }
        // The stamp tells most unmoved objects apart without working out their world pose.
        Pose object;
        bool movedByHand = false;
        if (poseStamp(rb.object()) != b->lastStamp) {
            object = worldPose(rb.object().transform());
            movedByHand = !object.near(b->lastPose);
        }
        if (movedByHand) {
            // Moved by hand: the body jumps there, keeping its velocity.
            body.setWorldTransform(toBt(bodyFrame(object, com)));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            dynamics_->updateSingleAabb(&body);
            body.activate(true);
        }
        if (b->movePosition || b->moveRotation) {
            Pose current = objectFrame(toPose(body.getWorldTransform()), com);
            if (b->movePosition) current.position = *b->movePosition;
            if (b->moveRotation) current.rotation = *b->moveRotation;
            body.setWorldTransform(toBt(bodyFrame(current, com)));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
            b->movePosition.reset();
            b->moveRotation.reset();
        }
        // Velocities written as fields (scene files, the driver) reach the body here.
        if (rb.velocity_ != b->syncedVelocity) {
            body.setLinearVelocity(toBt(rb.velocity_));
            b->syncedVelocity = rb.velocity_;
            body.activate(true);
        }
        if (rb.angularVelocity_ != b->syncedAngularVelocity) {
            body.setAngularVelocity(toBt(rb.angularVelocity_));
            b->syncedAngularVelocity = rb.angularVelocity_;
            body.activate(true);
        }
        b->velocityBeforeStep = toGlm(body.getLinearVelocity());
    }
    syncCollidersBeforeStep();
    for (BodyRecord* b : bodies_)
        if (b->shapeDirty) rebuildCompound(*b);
    retired_.clear();
    retiredMeshes_.clear();
}

void PhysicsWorld::noteChanged(ColliderRecord& r, bool fields) {
    r.fieldsChanged |= fields;
    if (r.queued) return;
    r.queued = true;
    changed_.push_back(&r);
}

namespace {
void noteMovedSubtree(SceneObject& object) {
    const Transform& t = object.transform();
    if (!t.watchedAtOrBelow()) return;
    if (t.watchesHere() > 0)
        if (const std::vector<ColliderRecord*>* records = collidersOn(object))
            for (ColliderRecord* r : *records) r->world->noteChanged(*r, false);
    for (int i = 0, n = object.childCount(); i < n; ++i) noteMovedSubtree(*object.child(i));
}
}  // namespace

void PhysicsWorld::noteMovedTransforms(std::vector<Transform*>& moved) {
    Transform::takeMovedWatched(moved);
    for (Transform* t : moved) noteMovedSubtree(t->owner());
    moved.clear();
}

void PhysicsWorld::syncCollidersBeforeStep() {
    // Only what moved or changed since the last step is looked at; everything else is as the
    // world holds it. They are looked at in the order they joined, as every collider once was.
    noteMovedTransforms(moved_);
    if (changed_.empty()) return;
    refreshing_.clear();
    for (ColliderRecord* r : changed_) {
        r->queued = false;
        // Riding on a body and already placed where the body's step took it (which renewed its
        // stamp): nothing on its chain changed since, so there is nothing to look at.
        bool unmoved = !r->fieldsChanged && poseStamp(r->component->object()) == r->lastStamp;
        r->fieldsChanged = false;
        if (!unmoved) refreshing_.push_back(r);
    }
    changed_.clear();
    std::sort(refreshing_.begin(), refreshing_.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    for (ColliderRecord* r : refreshing_) {
        refresh(*r);
        // A shape that could not be built (an empty mesh) is tried again every step.
        if (r->placed && !r->shape) noteChanged(*r);
    }
    refreshing_.clear();
}

void PhysicsWorld::writeBackAfterStep() {
    for (BodyRecord* b : bodies_) {
        if (!b->inWorld) continue;
        Rigidbody& rb = *b->component;
        btRigidBody& body = *b->body;
        Transform& transform = rb.object().transform();
        if (b->applied.kinematic) {
            if (b->movePosition || b->moveRotation) {
                setWorldPose(transform, objectFrame(toPose(body.getWorldTransform()), b->applied.centreOfMass));
                b->movePosition.reset();
                b->moveRotation.reset();
            }
            b->lastPose = worldPose(transform);
            rb.velocity_ = b->syncedVelocity = toGlm(body.getLinearVelocity());
            rb.angularVelocity_ = b->syncedAngularVelocity = toGlm(body.getAngularVelocity());
            continue;
        }
        // A sleeping body did not move; its object keeps the pose already written.
        if (!body.isActive()) continue;
        // Colliders riding on the body move with it, not by themselves: those already up to date
        // are stamped again below, so their next refresh has nothing to look at.
        fresh_.clear();
        for (ColliderRecord* c : b->colliders) fresh_.push_back(poseStamp(c->component->object()) == c->lastStamp);
        setWorldPose(transform, objectFrame(toPose(body.getWorldTransform()), b->applied.centreOfMass));
        // Read back, so rounding in the parent's matrices is not taken for a move by hand.
        b->lastPose = worldPose(transform);
        b->lastStamp = poseStamp(rb.object());
        for (std::size_t i = 0; i < b->colliders.size(); ++i) {
            ColliderRecord& c = *b->colliders[i];
            if (!fresh_[i]) continue;
            c.lastStamp = &c.component->object() == &rb.object() ? b->lastStamp : poseStamp(c.component->object());
        }
        rb.velocity_ = b->syncedVelocity = toGlm(body.getLinearVelocity());
        rb.angularVelocity_ = b->syncedAngularVelocity = toGlm(body.getAngularVelocity());
    }
}

void PhysicsWorld::vehiclesBeforeStep(float dt) {
    for (VehicleRecord* v : vehicles_)
        if (v->vehicle) vehicleBeforeStep(*v, dt);
}

void PhysicsWorld::vehiclesAfterStep(float dt) {
    for (VehicleRecord* v : vehicles_)
        if (v->vehicle) vehicleAfterStep(*v, dt);
}

}  // namespace platform::detail
