// Placing components in the Bullet world: shapes, standalone colliders, bodies and their compounds,
// body settings, joints and vehicles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform::detail {
namespace {

BodyRecord* bodyAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>(); rb && PhysicsWorld::record(*rb)) return PhysicsWorld::record(*rb);
    return nullptr;
}

SceneObject* moverAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (auto* m = o->getComponent<CharacterMover>(); m && PhysicsWorld::record(*m)) return o;
    return nullptr;
}

int depthOf(SceneObject& object) {
    int depth = 0;
    for (SceneObject* p = object.parent(); p; p = p->parent()) ++depth;
    return depth;
}

constexpr int kKinematicMask = kDynamicGroup | kStaticTriggerGroup | kMovingTriggerGroup;

BodySettings settingsOf(const Rigidbody& rb, glm::vec3 worldGravity) {
    BodySettings s;
    s.mass = rb.mass;
    if (!(s.mass > 0.0f) || !std::isfinite(s.mass)) s.mass = 1.0f;
    s.kinematic = rb.isKinematic;
    s.gravity = rb.useGravity;
    s.drag = std::max(0.0f, rb.drag);
    s.angularDrag = std::max(0.0f, rb.angularDrag);
    s.linearFactor = {rb.freezePositionX ? 0.0f : 1.0f, rb.freezePositionY ? 0.0f : 1.0f,
                      rb.freezePositionZ ? 0.0f : 1.0f};
    s.angularFactor = {rb.freezeRotationX ? 0.0f : 1.0f, rb.freezeRotationY ? 0.0f : 1.0f,
                       rb.freezeRotationZ ? 0.0f : 1.0f};
    s.centreOfMass = rb.centreOfMass;
    s.worldGravity = worldGravity;
    return s;
}

}  // namespace

namespace {

// Bullet resists no rolling: a capsule or sphere lying on a flat floor (a ragdoll's arm, its head)
// keeps rocking and rolling under the joints' small corrections, turning faster than the sleep
// threshold, and keeps its whole ragdoll awake and creeping. A little rolling friction stops that
// roll within moments and changes nothing for sliding, falling or the vehicles' wheel rays.
//
// Only a moving body that can roll carries it. Bullet takes a pair's rolling friction as each
// side's rolling friction times the other's friction, summed, and adds a rolling-friction row to
// the solver for every contact of a pair above nothing: with a share on every collider, each box
// on the floor paid for rows that could change nothing (a heap of 200 boxes stepped in 585 µs
// instead of 350). A roller carries both sides' former share, so a limb on the floor rolls
// against what it did.
constexpr float kRollingFriction = 0.04f;

bool canRoll(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
    case CYLINDER_SHAPE_PROXYTYPE:
    case CONE_SHAPE_PROXYTYPE:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::uint64_t poseStamp(const SceneObject& object) {
    // Every change of a local placement (or of a parent) counts up its transform's changes, so the
    // counts up the chain say whether anything moved, without reading the placements themselves.
    std::uint64_t h = 1469598103934665603ull;
    for (const SceneObject* o = &object; o; o = o->parent()) h = (h ^ o->transform().changeCount()) * 1099511628211ull;
    return h;
}

void PhysicsWorld::prepare() {
    if (!dirty_) return;
    dirty_ = false;
    for (BodyRecord* b : bodies_)
        if (!b->body) placeBody(*b);
    resolveAttachments(attachmentsDirty_);
    attachmentsDirty_ = false;
    for (BodyRecord* b : bodies_)
        if (b->shapeDirty) rebuildCompound(*b);
    for (JointRecord* j : joints_)
        if (!j->constraint) buildJoint(*j);
    for (VehicleRecord* v : vehicles_)
        if (!v->vehicle) buildVehicle(*v);
    if (bodiesUnsorted_) sortBodies();
    retired_.clear();
    retiredMeshes_.clear();
}

void PhysicsWorld::resolveAttachments(bool all) {
    std::vector<ColliderRecord*> list = all ? colliders_ : unplaced_;
    unplaced_.clear();
    for (ColliderRecord* r : list) {
        SceneObject* object = &r->component->object();
        BodyRecord* body = r->mover ? nullptr : bodyAbove(object);
        SceneObject* owner = body ? &body->component->object() : r->mover ? object : moverAbove(object);
        if (!owner) owner = object;
        if (r->placed && body == r->body && owner == r->item.owner) continue;
        unplace(*r);
        r->body = body;
        r->item.owner = owner;
        place(*r);
    }
}

Pose PhysicsWorld::shapePose(const ColliderRecord& r) const {
    const Transform& t = r.component->object().transform();
    Pose object = worldPose(t);
    glm::vec3 offset = r.component->centre() * t.lossyScale();
    Pose pose{object.apply(offset), object.rotation};
    if (r.mover) pose.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);  // the character's capsule stays upright
    return pose;
}

void PhysicsWorld::buildShape(ColliderRecord& r) {
    ShapeDesc desc = r.component->shapeDesc();
    glm::vec3 scale = r.component->object().transform().lossyScale();
    if (r.shape && desc == r.desc && scale == r.scale) return;
    r.desc = desc;
    r.scale = scale;
    if (r.shape) retired_.push_back(std::move(r.shape));
    if (r.mesh) retiredMeshes_.push_back(std::move(r.mesh));
    r.shape = makeShape(desc, scale, r.mesh,
                        r.component->object().path() + " (" + std::string(r.component->typeName()) + ")");
}

void PhysicsWorld::place(ColliderRecord& r) {
    Collider& c = *r.component;
    SceneObject& object = c.object();
    buildShape(r);
    r.trigger = c.isTrigger();
    r.material = c.material();
    r.placed = true;
    r.lastStamp = poseStamp(object);
    if (!r.shape) return;  // nothing to collide with, e.g. an empty mesh

    if (r.body && !r.trigger) {
        r.body->colliders.push_back(&r);
        r.body->shapeDirty = true;
        dirty_ = true;
        return;
    }

    bool moving = r.body || r.mover || r.item.owner != &object;
    r.item.kind = r.mover && !r.trigger ? ItemKind::Mover : r.trigger ? ItemKind::Trigger : ItemKind::Static;
    r.item.collider = &r;
    r.item.body = r.body;
    r.item.layerObject = &object;
    r.item.trigger = r.trigger;

    r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    o.setUserPointer(&r.item);
    o.setFriction(std::max(0.0f, r.material.dynamicFriction));
    o.setRollingFriction(0.0f);  // a collider without a body of its own rolls nowhere: see kRollingFriction
    o.setRestitution(std::clamp(r.material.bounciness, 0.0f, 1.0f));
    int flags = o.getCollisionFlags();
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);

    int group = 0, mask = 0;
    if (r.trigger) {
        group = moving ? kMovingTriggerGroup : kStaticTriggerGroup;
        mask = moving ? kEveryGroup : kDynamicGroup | kKinematicGroup | kMovingTriggerGroup;
    } else if (moving) {
        group = kKinematicGroup;
        mask = kKinematicMask;
    } else {
        group = kStaticGroup;
        mask = kDynamicGroup | kMovingTriggerGroup;
    }
    // Static things sleep: Bullet then skips them against sleeping bodies.
    o.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Pose pose = shapePose(r);
    o.setWorldTransform(toBt(pose));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    r.lastPose = pose;
    dynamics_->addCollisionObject(&o, group, mask);
    if (!moving) wakeAround(o);
}

void PhysicsWorld::unplace(ColliderRecord& r) {
    if (!r.placed) return;
    r.placed = false;
    if (r.object) {
        wakeAround(*r.object);
        dynamics_->removeCollisionObject(r.object.get());
        r.object.reset();
    } else if (r.body) {
        BodyRecord& body = *r.body;
        body.colliders.erase(std::remove(body.colliders.begin(), body.colliders.end(), &r), body.colliders.end());
        // At once: the compound still points at this collider's shape.
        rebuildCompound(body);
    }
    r.childIndex = -1;
}

void PhysicsWorld::placeStandalone(ColliderRecord& r, const Pose& pose) {
    if (!r.object) return;
    r.object->setWorldTransform(toBt(pose));
    r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
    dynamics_->updateSingleAabb(r.object.get());
    r.lastPose = pose;
    if (r.object->isStaticObject()) wakeAround(*r.object);
}

void PhysicsWorld::refresh(ColliderRecord& r) {
    if (!r.placed) return;
    Collider& c = *r.component;
    if (c.isTrigger() != r.trigger) {
        unplace(r);
        place(r);
        return;
    }
    // Most colliders never move or change size: a stamp of the local placements tells.
    std::uint64_t stamp = poseStamp(c.object());
    bool moved = stamp != r.lastStamp;
    r.lastStamp = stamp;
    ShapeDesc desc = c.shapeDesc();
    if (!r.shape || !(desc == r.desc) || (moved && c.object().transform().lossyScale() != r.scale)) {
        if (r.object) {
            buildShape(r);
            if (!r.shape) {
                unplace(r);
                r.placed = true;  // stays known, with nothing to collide with
                return;
            }
            r.object->setCollisionShape(r.shape.get());
            dynamics_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(),
                                                                                       dispatcher_.get());
            moved = true;
        } else if (r.body) {
            buildShape(r);
            r.body->shapeDirty = true;
        } else {
            // Had no shape (an empty mesh): try again from the start.
            r.placed = false;
            place(r);
            return;
        }
    }
    if (!(r.material == c.material())) {
        r.material = c.material();
        if (r.object) {
            r.object->setFriction(std::max(0.0f, r.material.dynamicFriction));
            r.object->setRestitution(std::clamp(r.material.bounciness, 0.0f, 1.0f));
        } else if (r.body && r.body->body && !r.body->colliders.empty() && r.body->colliders.front() == &r) {
            // The body's first collider speaks for its friction (jumps switch it off and on).
            r.body->body->setFriction(std::max(0.0f, r.material.dynamicFriction));
            r.body->body->setRestitution(std::clamp(r.material.bounciness, 0.0f, 1.0f));
        }
    }
    if (!moved) return;
    if (r.object) {
        Pose pose = shapePose(r);
        if (!pose.near(r.lastPose)) placeStandalone(r, pose);
    } else if (r.body && !r.body->shapeDirty) {
        Pose frame = bodyFrame(worldPose(r.body->component->object().transform()), r.body->applied.centreOfMass);
        if (!(frame.inverse() * shapePose(r)).near(r.localPose)) r.body->shapeDirty = true;
    }
}

// --- bodies ---

void PhysicsWorld::placeBody(BodyRecord& b) {
    Rigidbody& rb = *b.component;
    SceneObject& object = rb.object();
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.item.kind = ItemKind::Body;
    b.item.body = &b;
    b.item.owner = &object;
    b.item.layerObject = &object;
    b.body->setUserPointer(&b.item);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.lastPose = worldPose(object.transform());
    b.lastStamp = poseStamp(object);
    b.body->setWorldTransform(toBt(bodyFrame(b.lastPose, rb.centreOfMass)));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.depth = depthOf(object);
    b.shapeDirty = true;
    applySettings(b);
    if (!b.applied.kinematic) {
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    }
    b.syncedVelocity = rb.velocity_;
    b.syncedAngularVelocity = rb.angularVelocity_;
    bodiesUnsorted_ = true;
}

void PhysicsWorld::addBodyToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    bool kinematic = b.applied.kinematic;
    dynamics_->addRigidBody(b.body.get(), kinematic ? kKinematicGroup : kDynamicGroup,
                            kinematic ? kKinematicMask : kEveryGroup);
    b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

static void applyMass(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (b.applied.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float mass = b.applied.mass;
        btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);  // a unit sphere when there is no shape
        if (b.compound && b.compound->getNumChildShapes() > 0)
            b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // The gyroscopic term is zero for a body that turns alike about every axis (a cube, a
        // sphere): Bullet need not work it out every step.
        bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
        int flags = body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body.setFlags(even ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    body.updateInertiaTensor();
    body.setGravity(b.applied.gravity ? toBt(b.applied.worldGravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::applySettings(BodyRecord& b) {
    BodySettings s = settingsOf(*b.component, gravity());
    if (b.settingsApplied && s == b.applied) return;
    btRigidBody& body = *b.body;
    bool first = !b.settingsApplied;
    bool kinematicChanged = first || s.kinematic != b.applied.kinematic;
    bool comChanged = !first && s.centreOfMass != b.applied.centreOfMass;
    if (kinematicChanged && b.inWorld) {
        // The broadphase group changes with the kind of body: out and back in, joints made anew.
        unbuildJoints(&b);
        removeBodyFromWorld(b);
    }
    b.applied = s;
    b.settingsApplied = true;
    int flags = body.getCollisionFlags();
    body.setCollisionFlags(s.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                       : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematicChanged && !first) {
        // A body switching kind starts from rest (the first time, placeBody gives it the
        // velocity the scene set).
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.syncedVelocity = b.component->velocity_ = glm::vec3(0.0f);
        b.syncedAngularVelocity = b.component->angularVelocity_ = glm::vec3(0.0f);
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (kinematicChanged) body.forceActivationState(s.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    applyMass(b);
    // Drag in per-second terms: speed falls to e^-drag of itself each second.
    body.setDamping(1.0f - std::exp(-s.drag), 1.0f - std::exp(-s.angularDrag));
    body.setLinearFactor(toBt(s.linearFactor));
    body.setAngularFactor(toBt(s.angularFactor));
    // Frozen axes keep no speed from before the freeze.
    body.setLinearVelocity(body.getLinearVelocity() * toBt(s.linearFactor));
    body.setAngularVelocity(body.getAngularVelocity() * toBt(s.angularFactor));
    if (comChanged) {
        body.setWorldTransform(toBt(bodyFrame(worldPose(b.component->object().transform()), s.centreOfMass)));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        b.shapeDirty = true;
        dirty_ = true;
    }
    addBodyToWorld(b);
    if (!s.kinematic) body.activate(true);
    if (kinematicChanged) dirty_ = true;  // joints and vehicles come back in prepare()
}

void PhysicsWorld::rebuildCompound(BodyRecord& b) {
    if (!b.body) return;
    auto compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
    Pose frame = bodyFrame(worldPose(b.component->object().transform()), b.applied.centreOfMass);
    Pose toBody = frame.inverse();
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderRecord& c = *b.colliders[i];
        c.localPose = toBody * shapePose(c);
        c.childIndex = int(i);
        compound->addChildShape(toBt(c.localPose), c.shape.get());
    }
    // One collider right at the body's frame needs no compound: Bullet's pair tests between plain
    // shapes are much cheaper than between compounds.
    bool single = b.colliders.size() == 1 && b.colliders[0]->localPose.near(Pose{});
    b.body->setCollisionShape(single ? b.colliders[0]->shape.get() : compound.get());
    b.compound = std::move(compound);
    // One friction per body in Bullet: the first solid collider's material speaks for it.
    PhysicsMaterial material = b.colliders.empty() ? PhysicsMaterial{} : b.colliders.front()->material;
    b.body->setFriction(std::max(0.0f, material.dynamicFriction));
    const bool rolls = std::any_of(b.colliders.begin(), b.colliders.end(),
                                   [](const ColliderRecord* c) { return c->shape && canRoll(*c->shape); });
    b.body->setRollingFriction(rolls ? kRollingFriction : 0.0f);
    b.body->setRestitution(std::clamp(material.bounciness, 0.0f, 1.0f));
    applyMass(b);
    if (b.inWorld) {
        dynamics_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                                   dispatcher_.get());
        dynamics_->updateSingleAabb(b.body.get());
    }
    if (!b.applied.kinematic) b.body->activate(true);
    b.shapeDirty = false;
}

void PhysicsWorld::sortBodies() {
    // Parents write their poses back before their children do.
    for (BodyRecord* b : bodies_) b->depth = depthOf(b->component->object());
    std::stable_sort(bodies_.begin(), bodies_.end(), [](BodyRecord* x, BodyRecord* y) { return x->depth < y->depth; });
    bodiesUnsorted_ = false;
}

// --- joints and vehicles ---

void PhysicsWorld::buildJoint(JointRecord& j) {
    Joint& joint = *j.component;
    auto* own = joint.object().getComponent<Rigidbody>();
    BodyRecord* a = own ? record(*own) : nullptr;
    if (!a || !a->inWorld) return;  // waits for its body
    BodyRecord* b = nullptr;
    if (Rigidbody* other = joint.connectedBody.get()) {
        b = record(*other);
        if (!b || !b->inWorld) return;
        if (b == a) {
            logError(joint.object().path() + " (" + std::string(joint.typeName()) + "): connectedBody is its own body");
            return;
        }
    }
    // The joint's frame in the world: at the anchor, its x axis along `axis`.
    SceneObject& object = joint.object();
    Pose objectPose = worldPose(object.transform());
    glm::vec3 anchorWorld = object.transform().transformPoint(joint.anchor);
    Pose frameWorld{anchorWorld, objectPose.rotation};
    Pose frameA = toPose(a->body->getWorldTransform()).inverse() * frameWorld;
    Pose frameB = b ? toPose(b->body->getWorldTransform()).inverse() * frameWorld : frameWorld;
    j.constraint = makeConstraint(joint, *a->body, frameA, b ? b->body.get() : nullptr, frameB);
    if (!j.constraint) return;
    j.a = a;
    j.b = b;
    dynamics_->addConstraint(j.constraint.get(), !joint.enableCollision);
    a->body->activate(true);
    if (b) b->body->activate(true);
}

void PhysicsWorld::unbuildJoints(BodyRecord* body) {
    if (!body) return;
    for (JointRecord* j : joints_) {
        if (!j->constraint || (j->a != body && j->b != body)) continue;
        dynamics_->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
        dirty_ = true;
    }
}

void PhysicsWorld::buildVehicle(VehicleRecord& v) { buildRaycastVehicle(*this, v); }

void PhysicsWorld::unbuildVehicles(BodyRecord* body) {
    if (!body) return;
    for (VehicleRecord* v : vehicles_) {
        if (!v->vehicle || v->chassis != body) continue;
        dynamics_->removeAction(v->vehicle.get());
        v->vehicle.reset();
        v->raycaster.reset();
        v->chassis = nullptr;
        v->onGround.clear();
        dirty_ = true;
    }
}

ColliderBounds PhysicsWorld::boundsOf(const ColliderRecord& r) const {
    btVector3 lo, hi;
    if (r.object && r.shape) {
        r.shape->getAabb(r.object->getWorldTransform(), lo, hi);
    } else if (r.body && r.body->body && r.shape && r.childIndex >= 0) {
        btTransform world = r.body->body->getWorldTransform() * toBt(r.localPose);
        r.shape->getAabb(world, lo, hi);
    } else {
        Pose pose = shapePose(r);
        return {pose.position, shapeExtents(r.component->shapeDesc(), r.component->object().transform().lossyScale())};
    }
    return {toGlm((lo + hi) * 0.5f), toGlm((hi - lo) * 0.5f)};
}

}  // namespace platform::detail
