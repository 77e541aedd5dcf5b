// The shared part of the car and motorbike controllers: driver input, wheels on a raycast-vehicle
// suspension, engine and brake strengths, speed.
//
// The vehicle needs a Rigidbody on its object (the chassis) and its wheel objects as children;
// each wheel's pose when the vehicle is first built is its place at rest. The controller then
// places the wheel objects itself (suspension travel, steering and, when spinWheels, rolling),
// so wheel meshes hang under them. Strengths are accelerations, so they do not depend on the mass.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/record_pool.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class VehicleController;
namespace detail {
struct VehicleRecord;
class PhysicsWorld;
bool buildRaycastVehicle(PhysicsWorld& world, VehicleRecord& vehicle);
void vehicleBeforeStep(VehicleRecord& vehicle, float dt);
void vehicleAfterStep(VehicleRecord& vehicle, float dt);
}  // namespace detail

// What the driver asks of the vehicle; on-screen controls or keys write it.
struct VehicleInput {
    float throttle = 0.0f;  // -1..1; below 0 drives backwards
    float steering = 0.0f;  // -1 full left .. 1 full right
    float brake = 0.0f;     // 0..1
    bool handbrake = false;
};

class VehicleController : public Component {
public:
    VehicleInput input;
    std::vector<Ref<SceneObject>> wheels;
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 20.0f;   // per kilogram of chassis
    float suspensionDamping = 2.3f;      // when the wheel drops
    float suspensionCompression = 4.4f;  // when the wheel is pushed up
    float wheelGrip = 4.0f;              // tyre friction
    float rollInfluence = 0.1f;          // 0 keeps sideways forces from rolling the chassis
    float acceleration = 6.0f;           // metres per second² at full throttle
    float brakeDeceleration = 14.0f;     // metres per second² at full brake
    float rollingDeceleration = 0.5f;    // slowing when neither throttle nor brake is held
    float topSpeed = 20.0f;              // metres per second forwards
    float reverseSpeed = 7.0f;           // metres per second backwards
    // Steering that forgives: the full lock up to fullLockSpeed (a U-turn in a street), falling
    // towards highSpeedSteerAngle at topSpeed, so a full press at speed bends the line without
    // spinning the vehicle round.
    float maxSteerAngle = 48.0f;        // degrees at full steering, at low speed
    float highSpeedSteerAngle = 10.0f;  // degrees at full steering at topSpeed
    float fullLockSpeed = 5.0f;         // metres per second up to which the full lock is given
    float steerSpeed = 160.0f;          // degrees per second the wheels turn towards the input
    // At full steering the engine drives only up to this speed (less steering, more of topSpeed),
    // so holding forwards and a side turns the vehicle round instead of skidding it wide.
    float turnSpeed = 4.0f;
    bool spinWheels = true;  // false when another component rolls the wheel meshes

    ~VehicleController() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    void setInput(const VehicleInput& value) { input = value; }
    void setThrottle(float value) { input.throttle = value; }
    void setSteering(float value) { input.steering = value; }
    void setBrake(float value) { input.brake = value; }
    void setHandbrake(bool value) { input.handbrake = value; }

    // Signed speed along the vehicle's forward direction, units per second.
    float speed() const;
    // Current angle of the steered wheels, degrees (positive to the right).
    float steerAngle() const { return steerAngle_; }
    bool wheelOnGround(int wheel) const;
    // Whether the raycast vehicle is built (a Rigidbody and at least one wheel are there).
    bool ready() const;

    // What each wheel does in the coming step; filled by the controller from `input`.
    struct WheelCommand {
        float driveAcceleration = 0.0f;  // metres per second² this wheel contributes
        float brakeDeceleration = 0.0f;  // metres per second² this wheel contributes
        float steerDegrees = 0.0f;
    };

protected:
    VehicleController() = default;
    virtual bool wheelSteers(int wheel) const = 0;
    virtual void controlStep(std::vector<WheelCommand>& commands, float dt) = 0;
    virtual void afterStep(float dt) {}

    // The most the wheels may turn at the vehicle's present speed, degrees.
    float steerLimit() const;
    // Turns the steered wheels towards input.steering at steerSpeed; returns the angle.
    float steerTowardsInput(float dt);
    // The engine's share of throttle after the speed limits, -1..1.
    float limitedThrottle() const;

    detail::RecordHandle<detail::VehicleRecord> record_;  // its record in the world, null while out of one

private:
    friend class detail::PhysicsWorld;
    friend bool detail::buildRaycastVehicle(detail::PhysicsWorld&, detail::VehicleRecord&);
    friend void detail::vehicleBeforeStep(detail::VehicleRecord&, float);
    friend void detail::vehicleAfterStep(detail::VehicleRecord&, float);
    float steerAngle_ = 0.0f;
    // Wheel rest poses relative to the chassis object, taken when first built.
    std::vector<glm::vec3> restPositions_;
    std::vector<glm::quat> restRotations_;
};

}  // namespace platform
