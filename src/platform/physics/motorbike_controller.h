// MotorbikeController: an arcade motorbike on two wheels (front, rear) that never falls over.
//
// Roll is held level by the controller; the optional leanBody child leans into turns for show
// only. The bike drives whenever its object is active; there is no can-control flag.
#pragma once

#include "platform/physics/vehicle_controller.h"

namespace platform {

class MotorbikeController final : public VehicleController {
    MALLDAY_COMPONENT(MotorbikeController)
public:
    Ref<SceneObject> leanBody;   // the part that leans (rider and frame meshes), a child
    float maxLeanAngle = 25.0f;  // degrees at full steering and speed
    float leanSpeed = 4.0f;      // how fast the lean follows, per second
    float fullLeanSpeed = 8.0f;  // speed, units per second, from which the lean is full

    void describe(Describer& d) override;
    float leanAngle() const { return lean_; }

protected:
    bool wheelSteers(int wheel) const override { return wheel == 0; }
    void controlStep(std::vector<WheelCommand>& commands, float dt) override;
    void afterStep(float dt) override;

private:
    float lean_ = 0.0f;
    bool leanRestTaken_ = false;
    glm::quat leanRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
