// The rig's aiming: while the aim control is held the camera moves over a shoulder, the character
// turns to where the camera looks, sprinting is off, and a crosshair shows once the camera has
// settled. The shoulder button swaps sides. It overrides whatever runs, and asks nobody first.
//
// Entering: 0.05 s after the press it aims (unless another behaviour holds the lock), always on
// the right shoulder; 0.1 s later it takes over. Leaving: at once it stops aiming, 0.3 s later
// the camera goes back, 0.05 s after that it hands control back.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/time/routine.h"
#include "player/generic_behaviour.h"

class AimBehaviourBasicMobile : public GenericBehaviour {
    MALLDAY_COMPONENT(AimBehaviourBasicMobile)
public:
    std::string aimButton = "Aim";                // "aimButton": read as a raw axis, non-zero aims
    std::string shoulderButton = "Aim Shoulder";  // "shoulderButton"
    std::string crosshair;                        // "crosshair": sprite name; empty = none
    glm::vec2 crosshairSize{32.0f, 32.0f};        // "crosshairSize": its size in pixels
    float aimTurnSmoothing = 0.15f;               // "aimTurnSmoothing"
    glm::vec3 aimPivotOffset{0.5f, 1.2f, 0.0f};   // "aimPivotOffset": x > 0 is the right shoulder
    glm::vec3 aimCamOffset{0.0f, 0.4f, -0.7f};    // "aimCamOffset"

    int aimBool = 0;
    bool aim = false;

    // The crosshair is drawn this frame (the camera's pivot is within 0.05 of the aim pivot).
    bool crosshairShown() const;

    void onFirstFrame() override;
    void onFrame() override;
    void LocalFixedUpdate() override;
    void LocalLateUpdate() override;
    void onGui() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine ToggleAimOn();
    platform::Routine ToggleAimOff();
    void AimManagement();
    void Rotating();
};
