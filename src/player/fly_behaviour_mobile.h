// The rig's flying: a button toggles it; while it runs gravity is off and the body is pushed
// where the camera looks (its pitch tilts the flight), lying lengthwise while it moves.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/colliders.h"
#include "player/generic_behaviour.h"

class FlyBehaviourMobile : public GenericBehaviour {
    MALLDAY_COMPONENT(FlyBehaviourMobile)
public:
    std::string flyButton = "Fly";      // "flyButton"
    float flySpeed = 4.0f;              // "flySpeed": acceleration scale
    float sprintFactor = 2.0f;          // "sprintFactor"
    float flyMaxVerticalAngle = 60.0f;  // "flyMaxVerticalAngle": the camera's, while flying

    int flyBool = 0;
    bool fly = false;
    platform::Ref<platform::CapsuleCollider> col;

    void onFirstFrame() override;
    void onFrame() override;
    void OnOverride() override;
    void LocalFixedUpdate() override;
    void describe(platform::Describer& d) override;

private:
    glm::vec3 Rotating(float horizontal, float vertical);
    void setAxis(int axis);
};
