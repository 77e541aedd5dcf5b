// The motorbike: the front wheel steers, the rear drives; roll is held level and the lean is shown
// on a child only.
#include "platform/physics/motorbike_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {

void MotorbikeController::describe(Describer& d) {
    VehicleController::describe(d);
    MALLDAY_FIELDS(d, leanBody, maxLeanAngle, leanSpeed, fullLeanSpeed);
}

void MotorbikeController::controlStep(std::vector<WheelCommand>& commands, float dt) {
    int count = int(commands.size());
    float steer = steerTowardsInput(dt);
    float throttle = limitedThrottle();
    float brake = std::clamp(input.brake, 0.0f, 1.0f) * brakeDeceleration;
    for (int i = 0; i < count; ++i) {
        WheelCommand& c = commands[std::size_t(i)];
        if (wheelSteers(i)) c.steerDegrees = steer;
        if (i == count - 1) c.driveAcceleration = throttle * acceleration;
        c.brakeDeceleration = brake / float(count);
        if (input.handbrake && i == count - 1) c.brakeDeceleration += brakeDeceleration;
        if (throttle == 0.0f && brake == 0.0f && !input.handbrake)
            c.brakeDeceleration = rollingDeceleration / float(count);
    }
    // No roll builds up: spin about the bike's own length is taken away before the step.
    if (record_ && record_->chassis) {
        btRigidBody& body = *record_->chassis->body;
        btVector3 along = body.getWorldTransform().getBasis().getColumn(2);
        btVector3 spin = body.getAngularVelocity();
        body.setAngularVelocity(spin - along * spin.dot(along));
    }
}

void MotorbikeController::afterStep(float dt) {
    if (!record_ || !record_->chassis) return;
    detail::BodyRecord& chassis = *record_->chassis;
    btRigidBody& body = *chassis.body;
    if (body.getInvMass() > 0) {
        // Level the roll, keep heading and pitch, then write the object's pose again.
        detail::Pose pose = detail::toPose(body.getWorldTransform());
        glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
        if (std::abs(forward.y) < 0.95f) {
            pose.rotation = lookRotation(forward, glm::vec3(0, 1, 0));
            body.setWorldTransform(detail::toBt(pose));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            btVector3 along = detail::toBt(forward);
            btVector3 spin = body.getAngularVelocity();
            body.setAngularVelocity(spin - along * spin.dot(along));
            Transform& transform = object().transform();
            detail::setWorldPose(transform, detail::objectFrame(pose, chassis.applied.centreOfMass));
            chassis.lastPose = detail::worldPose(transform);
        }
    }
    // The lean is for show: into the turn, more with speed.
    float speedShare = std::clamp(speed() / std::max(fullLeanSpeed, 0.01f), 0.0f, 1.0f);
    float target = maxSteerAngle != 0.0f ? steerAngle() / maxSteerAngle * maxLeanAngle * speedShare : 0.0f;
    lean_ += (target - lean_) * std::clamp(leanSpeed * dt, 0.0f, 1.0f);
    if (SceneObject* part = leanBody.get()) {
        if (!leanRestTaken_) {
            leanRest_ = part->transform().localRotation();
            leanRestTaken_ = true;
        }
        // Leaning right is a turn about the bike's forward axis the negative way.
        part->transform().setLocalRotation(leanRest_ * glm::angleAxis(glm::radians(-lean_), glm::vec3(0, 0, 1)));
    }
}

}  // namespace platform
