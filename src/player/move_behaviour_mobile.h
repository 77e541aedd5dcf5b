// The rig's default behaviour: walking, running and sprinting relative to the camera, and jumping.
//
// Movement turns the body towards the stick's camera-relative direction and sets the animator's
// "Speed"; the body is carried by RigRootMotion from that value. A moving jump pushes the body
// up and slides it without friction until it lands; while in the air the jump holds the rig's
// temporary lock, so aiming cannot take over mid-air.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "player/generic_behaviour.h"

class MoveBehaviourMobile : public GenericBehaviour {
    MALLDAY_COMPONENT(MoveBehaviourMobile)
public:
    float runSpeed = 1.0f;             // "runSpeed": "Speed" at full stick
    float sprintSpeed = 2.0f;          // "sprintSpeed": "Speed" while sprinting; scales the air push
    float speedDampTime = 0.1f;        // "speedDampTime": seconds
    std::string jumpButton = "Jump";   // "jumpButton"
    float jumpHeight = 1.5f;           // "jumpHeight": metres, of a moving jump
    float jumpIntertialForce = 10.0f;  // "jumpIntertialForce": forward push in the air per unit of gravity

    float speed = 0.0f;
    int jumpBool = 0, groundedBool = 0;
    bool jump = false;
    bool isColliding = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void LocalFixedUpdate() override;
    void describe(platform::Describer& d) override;

    // The friction of the capsule while it slides through a jump, and once it has landed.
    static constexpr float kAirFriction = 0.0f;
    static constexpr float kGroundFriction = 0.6f;

private:
    void MovementManagement(float horizontal, float vertical);
    glm::vec3 Rotating(float horizontal, float vertical);
    void JumpManagement();
    void setFriction(float friction);
};
