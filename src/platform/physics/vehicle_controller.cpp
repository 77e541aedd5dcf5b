// The shared vehicle part: building the raycast vehicle on the chassis body, feeding it the
// controller's wheel commands before each step and placing the wheel objects after it.
#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// The wheels' rays: solid things only, never the vehicle itself.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const SceneObject& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Ray final : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& a, const btVector3& b, const SceneObject& self)
                : ClosestRayResultCallback(a, b), self_(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return detail::blocksMotion(static_cast<btCollisionObject*>(proxy->m_clientObject), &self_,
                                            self_.layer());
            }
            const SceneObject& self_;
        } ray(from, to, chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const SceneObject& chassis_;
};

// Bullet's vehicle divides by the chassis mass: a kinematic chassis (mass 0) is left alone.
class GuardedVehicle final : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar step) override {
        if (getRigidBody()->getInvMass() == 0) return;
        btRaycastVehicle::updateAction(world, step);
    }
};

}  // namespace

VehicleController::~VehicleController() {
    if (record_) record_->world->remove(*this);
}

void VehicleController::describe(Describer& d) {
    MALLDAY_FIELDS_OF(d, input, throttle, steering, brake, handbrake);
    MALLDAY_FIELDS(d, wheels, wheelRadius, suspensionRestLength, suspensionStiffness, suspensionDamping,
                   suspensionCompression, wheelGrip, rollInfluence, acceleration, brakeDeceleration,
                   rollingDeceleration, topSpeed, reverseSpeed, maxSteerAngle, highSpeedSteerAngle, fullLockSpeed,
                   steerSpeed, turnSpeed, spinWheels);
}

void VehicleController::onEnable() {
    if (!object().getComponent<Rigidbody>())
        logError(object().path() + " (" + std::string(typeName()) + "): a vehicle needs a Rigidbody on its object");
    if (detail::PhysicsWorld* world = detail::worldOf(*this)) world->add(*this);
}

void VehicleController::onDisable() {
    if (record_) record_->world->remove(*this);
}

float VehicleController::speed() const {
    auto* body = object().getComponent<Rigidbody>();
    return body ? glm::dot(body->velocity(), object().transform().forward()) : 0.0f;
}

bool VehicleController::wheelOnGround(int wheel) const {
    if (!record_ || wheel < 0 || wheel >= int(record_->onGround.size())) return false;
    return record_->onGround[std::size_t(wheel)] != 0;
}

bool VehicleController::ready() const { return record_ && record_->vehicle; }

float VehicleController::steerLimit() const {
    float now = std::abs(speed());
    if (now <= fullLockSpeed || topSpeed <= fullLockSpeed) return maxSteerAngle;
    float share = std::clamp((now - fullLockSpeed) / (topSpeed - fullLockSpeed), 0.0f, 1.0f);
    return maxSteerAngle + (std::min(highSpeedSteerAngle, maxSteerAngle) - maxSteerAngle) * share;
}

float VehicleController::steerTowardsInput(float dt) {
    float target = std::clamp(input.steering, -1.0f, 1.0f) * steerLimit();
    float most = std::max(steerSpeed, 0.0f) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -most, most);
    return steerAngle_;
}

float VehicleController::limitedThrottle() const {
    float throttle = std::clamp(input.throttle, -1.0f, 1.0f);
    float now = speed();
    float hardTurn = std::clamp((std::abs(input.steering) - 0.5f) * 2.0f, 0.0f, 1.0f);
    float limit = topSpeed + (std::min(turnSpeed, topSpeed) - topSpeed) * hardTurn;
    if (throttle > 0.0f && now >= limit) return 0.0f;
    if (throttle < 0.0f && -now >= reverseSpeed) return 0.0f;
    return throttle;
}

namespace detail {

bool buildRaycastVehicle(PhysicsWorld& world, VehicleRecord& v) {
    VehicleController& c = *v.component;
    SceneObject& object = c.object();
    auto* rb = object.getComponent<Rigidbody>();
    BodyRecord* chassis = rb ? PhysicsWorld::record(*rb) : nullptr;
    if (!chassis || !chassis->inWorld) return false;

    // Rest places of the wheels against the chassis, taken once: later the controller moves them.
    Pose chassisPose = worldPose(object.transform());
    if (c.restPositions_.size() != c.wheels.size()) {
        c.restPositions_.clear();
        c.restRotations_.clear();
        for (auto& wheel : c.wheels) {
            Pose w = wheel ? worldPose(wheel->transform()) : chassisPose;
            Pose local = chassisPose.inverse() * w;
            c.restPositions_.push_back(local.position);
            c.restRotations_.push_back(local.rotation);
        }
    }
    if (c.wheels.empty()) return false;

    float mass = chassis->applied.mass;
    float restLength = std::max(c.suspensionRestLength, 0.01f);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = c.suspensionStiffness;
    tuning.m_suspensionDamping = c.suspensionDamping;
    tuning.m_suspensionCompression = c.suspensionCompression;
    tuning.m_frictionSlip = c.wheelGrip;
    tuning.m_maxSuspensionTravelCm = restLength * 100.0f;
    // Per wheel; generous, so a heavy car is held up on bumps.
    tuning.m_maxSuspensionForce = mass * 9.81f * 4.0f;

    v.raycaster = std::make_unique<WheelRaycaster>(world.dynamics(), object);
    v.vehicle = std::make_unique<GuardedVehicle>(tuning, chassis->body.get(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z, as the scene has it
    glm::vec3 com = chassis->applied.centreOfMass;
    for (std::size_t i = 0; i < c.wheels.size(); ++i) {
        // Suspension hangs from above the wheel's rest centre.
        glm::vec3 connection = c.restPositions_[i] - com + glm::vec3(0.0f, restLength, 0.0f);
        btWheelInfo& wheel = v.vehicle->addWheel(toBt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0), restLength,
                                                 std::max(c.wheelRadius, 0.01f), tuning, c.wheelSteers(int(i)));
        wheel.m_rollInfluence = c.rollInfluence;
    }
    chassis->body->setActivationState(DISABLE_DEACTIVATION);
    // Not one of Bullet's actions: those run after the step's integration, so the suspension's
    // impulse would stay in the velocity read after the step (a car at rest would report rising
    // at gravity x one step). vehicleBeforeStep runs it before gravity and the solver instead.
    v.chassis = chassis;
    v.commands.assign(c.wheels.size(), {});
    return true;
}

void vehicleBeforeStep(VehicleRecord& v, float dt) {
    VehicleController& c = *v.component;
    std::fill(v.commands.begin(), v.commands.end(), VehicleController::WheelCommand{});
    c.controlStep(v.commands, dt);
    float mass = v.chassis->applied.mass;
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
        const auto& command = v.commands[std::size_t(i)];
        v.vehicle->applyEngineForce(command.driveAcceleration * mass, i);
        // Bullet's brake is the largest impulse a wheel may take in a step.
        v.vehicle->setBrake(std::max(command.brakeDeceleration, 0.0f) * mass * dt, i);
        v.vehicle->setSteeringValue(glm::radians(command.steerDegrees), i);
    }
    // A vehicle never sleeps: switching its body between kinematic and dynamic (boarding, getting
    // out) gives it back the ordinary activation state, and a car that stood still for two
    // seconds would then fall asleep and ignore the throttle.
    btRigidBody& chassisBody = *v.chassis->body;
    if (chassisBody.getInvMass() != 0 && chassisBody.getActivationState() != DISABLE_DEACTIVATION)
        chassisBody.forceActivationState(DISABLE_DEACTIVATION);
    // Suspension, tyre and engine impulses for the coming step, before gravity and the solver.
    v.vehicle->updateAction(&v.world->dynamics(), dt);
}

void vehicleAfterStep(VehicleRecord& v, float dt) {
    VehicleController& c = *v.component;
    // Read before the wheel transforms are updated: Bullet clears the flags there.
    v.onGround.resize(std::size_t(v.vehicle->getNumWheels()));
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i)
        v.onGround[std::size_t(i)] = v.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    c.afterStep(dt);
    Pose chassis = worldPose(c.object().transform());
    int placed = std::min({v.vehicle->getNumWheels(), int(c.wheels.size()), int(c.restRotations_.size())});
    for (int i = 0; i < placed; ++i) {
        SceneObject* wheel = c.wheels[std::size_t(i)].get();
        if (!wheel) continue;
        v.vehicle->updateWheelTransform(i, false);
        const btWheelInfo& info = v.vehicle->getWheelInfo(i);
        Pose placed = toPose(info.m_worldTransform);
        glm::quat rest = c.restRotations_[std::size_t(i)];
        if (c.spinWheels) {
            placed.rotation = glm::normalize(placed.rotation * rest);
        } else {
            glm::quat steer = glm::angleAxis(float(info.m_steering), glm::vec3(0, 1, 0));
            placed.rotation = glm::normalize(chassis.rotation * steer * rest);
        }
        setWorldPose(wheel->transform(), placed);
    }
}

}  // namespace detail
}  // namespace platform
