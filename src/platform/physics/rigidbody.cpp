// The Rigidbody component: fields, forces, moves, and reading the body back.
#include "platform/physics/rigidbody.h"

#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// The Bullet body when it is in a world and moved by physics (forces mean nothing otherwise).
btRigidBody* dynamicBody(detail::BodyRecord* record) {
    // Tests the settings last applied to the body, not the component's isKinematic, so a changed
    // flag counts here only once the world has applied it. A record whose body is outside the
    // world gives null as well.
    if (!record || !record->inWorld || record->applied.kinematic) return nullptr;
    return record->body.get();
}

}  // namespace

// Covers a component destroyed while it still holds a record. Once the record has been released,
// the handle resolves to null and nothing is called.
Rigidbody::~Rigidbody() {
    if (record_) record_->world->remove(*this);
}

void Rigidbody::describe(Describer& d) {
    MALLDAY_FIELDS(d, mass, isKinematic, useGravity, drag, angularDrag, freezeRotationX, freezeRotationY,
                   freezeRotationZ, freezePositionX, freezePositionY, freezePositionZ, centreOfMass);
    // keyed without the private member's trailing underscore
    d.field("velocity", velocity_);
    d.field("angularVelocity", angularVelocity_);
}

void Rigidbody::onEnable() {
    if (detail::PhysicsWorld* world = detail::worldOf(*this)) world->add(*this);
}

void Rigidbody::onDisable() {
    if (record_) record_->world->remove(*this);
}

glm::vec3 Rigidbody::velocity() const {
    // While the body is in a world Bullet's value is the answer, kinematic or not; the field
    // answers at other times.
    if (record_ && record_->inWorld) return detail::toGlm(record_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    // Set before looking for a body, so the value is kept even when there is no dynamic body to
    // take it.
    velocity_ = v;
    if (btRigidBody* body = dynamicBody(record_)) {
        body->setLinearVelocity(detail::toBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so without this the new speed
        // would have no effect until something else woke it.
        body->activate(true);
        record_->syncedVelocity = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (record_ && record_->inWorld) return detail::toGlm(record_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
    angularVelocity_ = v;
    if (btRigidBody* body = dynamicBody(record_)) {
        body->setAngularVelocity(detail::toBt(v));
        body->activate(true);
        record_->syncedAngularVelocity = v;
    }
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* body = dynamicBody(record_);
    if (!body) {
        // Before the body is in a world, instant changes still count.
        if (!record_ && !isKinematic && mode == ForceMode::VelocityChange) velocity_ += force;
        // An impulse of 10 on a mass of 2 adds 5 metres per second; the mass test keeps the
        // division away from zero. Force and Acceleration need a step to act over, so they are
        // dropped without a body.
        if (!record_ && !isKinematic && mode == ForceMode::Impulse && mass > 0) velocity_ += force / mass;
        return;
    }
    // The applied mass is the one Bullet divides by, so scaling with it cancels exactly. At mass
    // 2, an acceleration of 3 becomes a force of 6, which Bullet turns back into 3. The mass field
    // may already hold a newer value.
    float bodyMass = record_->applied.mass;
    btVector3 f = detail::toBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        case ForceMode::Acceleration: body->applyCentralForce(f * bodyMass); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(f * bodyMass); break;
    }
    body->activate(true);
    // Instant changes show in velocity() at once; keep the field in step so the next sync does
    // not undo them.
    record_->syncedVelocity = velocity_ = detail::toGlm(body->getLinearVelocity());
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    btRigidBody* body = dynamicBody(record_);
    // Unlike addForce, nothing is stored in the fields when there is no dynamic body.
    if (!body) return;
    float bodyMass = record_->applied.mass;
    btVector3 f = detail::toBt(force);
    // Bullet wants the offset from the centre of mass in world axes, not the point itself. A force
    // of (0, 0, 10) at an arm of (1, 0, 0) gives a torque of (0, -10, 0); a zero arm gives none.
    btVector3 arm = detail::toBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body->applyForce(f, arm); break;
        case ForceMode::Acceleration: body->applyForce(f * bodyMass, arm); break;
        case ForceMode::Impulse: body->applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body->applyImpulse(f * bodyMass, arm); break;
    }
    body->activate(true);
    // An off-centre impulse changes both velocities, so both are read back. The two per-step modes
    // only add to Bullet's accumulators, which leaves these values as they were until the step.
    record_->syncedVelocity = velocity_ = detail::toGlm(body->getLinearVelocity());
    record_->syncedAngularVelocity = angularVelocity_ = detail::toGlm(body->getAngularVelocity());
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* body = dynamicBody(record_);
    if (!body) return;
    btVector3 t = detail::toBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        // Mass-free: the change of angular velocity itself, through the inertia.
        case ForceMode::Acceleration: body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t); break;
        // Setting the velocity directly skips the angular factor that Bullet applies to torques,
        // so it is multiplied in here to keep frozen axes still. With a factor of (0, 1, 0), a
        // change of (2, 3, 4) adds only (0, 3, 0).
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
    record_->syncedAngularVelocity = angularVelocity_ = detail::toGlm(body->getAngularVelocity());
}

void Rigidbody::movePosition(glm::vec3 worldPosition) {
    // Only the latest request is held: a second call before the step replaces the first. Without a
    // record there is no step to wait for, so the transform moves at once.
    if (record_) record_->movePosition = worldPosition;
    else object().transform().setPosition(worldPosition);
}

void Rigidbody::moveRotation(glm::quat worldRotation) {
    // Normalised before either path, so rounding drift from repeated multiplication reaches
    // neither the record nor the transform.
    worldRotation = glm::normalize(worldRotation);
    if (record_) record_->moveRotation = worldRotation;
    else object().transform().setRotation(worldRotation);
}

glm::quat Rigidbody::rotationAfterMoves() const {
    // Two turns of 10 degrees in one step add up to 20 because the second starts from the pending
    // rotation. Starting from rotation() would ask for 10 twice.
    if (record_ && record_->moveRotation) return *record_->moveRotation;
    return rotation();
}

glm::vec3 Rigidbody::position() const {
    // Bullet keeps a body's transform at its centre of mass, so the applied offset is taken out to
    // get the object's own position.
    if (record_ && record_->inWorld)
        return detail::objectFrame(detail::toPose(record_->body->getWorldTransform()), record_->applied.centreOfMass)
            .position;
    return object().transform().position();
}

glm::quat Rigidbody::rotation() const {
    // The centre of mass offset shifts only the origin, so the rotation needs no correction.
    if (record_ && record_->inWorld) return detail::toPose(record_->body->getWorldTransform()).rotation;
    return object().transform().rotation();
}

bool Rigidbody::isSleeping() const { return record_ && record_->inWorld && !record_->body->isActive(); }

void Rigidbody::wakeUp() {
    // Forcing activation also restarts Bullet's sleep timer, so the body does not doze off again
    // straight away.
    if (record_ && record_->inWorld) record_->body->activate(true);
}

int Rigidbody::touchingCount() const { return record_ ? record_->touching : 0; }

}  // namespace platform
