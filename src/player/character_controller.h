// The walking character's controller: two stick values become motion of the capsule mover, a
// heading relative to the main camera's yaw, and the animator's "Speed".
#pragma once

#include <glm/vec3.hpp>

#include "platform/anim/animator.h"
#include "platform/physics/character_mover.h"
#include "platform/scene/scene.h"

class Character_Controller : public platform::Component {
    MALLDAY_COMPONENT(Character_Controller)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr float kTurnFactor = 0.2f;  // of the way to the heading per physics step

    platform::Ref<platform::Animator> animator_;          // found on wake on the same object
    platform::Ref<platform::CharacterMover> controller_;  // found on wake on the same object
    float inputMove = 0.0f;    // "inputMove": forward (+) / backward (-), -1..1, written every step
    float inputRotate = 0.0f;  // "inputRotate": right (+) / left (-), -1..1, written every step
    float smoothMove = 1.0f;   // "smoothMove": the motion is scaled by smoothMove / 100
    bool simM = true;          // "simM": run the ground move (with gravity) on this step
    bool M = true;             // "M": run the plain displacement move on this step
    glm::vec3 vec{0.0f};       // the displacement of the last physics step
    // Running: Shift, or the on-screen Run button (which holds the "Run" axis), speeds the walk up.
    float runFactor = 2.2f;
    bool running = false;  // read from the input on every step

    // The heading the stick asks for, in degrees of yaw relative to `cameraYaw`'s frame: forward 0,
    // right +90, left -90, back 180.
    static float headingDegrees(float inputMove, float inputRotate, float cameraYaw);

    void onWake() override;
    void onPhysicsStep() override;
    void describe(platform::Describer& d) override;
};
