// Motion first, with the flags the previous step left, then the heading.
#include "player/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"

float Character_Controller::headingDegrees(float move, float rotate, float cameraYaw) {
    float yaw = cameraYaw;
    float sign = 1.0f;
    if (move < 0.0f) {
        yaw += 180.0f;
        sign = -1.0f;
    }
    if (rotate != 0.0f) yaw += 90.0f * rotate * sign;
    return yaw;
}

void Character_Controller::onWake() {
    animator_ = object().getComponent<platform::Animator>();
    controller_ = object().getComponent<platform::CharacterMover>();
}

void Character_Controller::onPhysicsStep() {
    // A full diagonal gives m = 2: twice the straight-line speed, while "Speed" stays at 1.
    const float m = std::abs(inputMove) + std::abs(inputRotate);
    const float step = float(platform::clock().physicsStep());
    platform::InputSystem& in = platform::input();
    running = in.buttonHeld("Run") || in.axis("Run") > 0.5f;
    vec = transform().forward() * m * step * (smoothMove / 100.0f) * (running ? runFactor : 1.0f);
    if (controller_) {
        // Gravity also while the stick is let go in the air: steering alone would leave the
        // character hanging where the player stopped pushing.
        if (simM || !controller_->isGrounded()) controller_->groundMove(vec);
        if (M) controller_->move(vec);
    }
    // "Speed" above 1 plays the walk faster for a run.
    if (animator_) animator_->setFloat("Speed", std::clamp(m, 0.0f, 1.0f) * (running ? runFactor : 1.0f));

    // The signed sum: opposite values cancel and leave the heading alone.
    if (inputMove + inputRotate != 0.0f) {
        simM = true;
        float cameraYaw = 0.0f;
        if (platform::SceneObject* camera = platform::scenes().findWithTag(kMainCameraTag))
            cameraYaw = camera->transform().localEulerDegrees().y;
        const float heading = headingDegrees(inputMove, inputRotate, cameraYaw);
        const glm::quat target = platform::quatFromEulerDegrees({0.0f, heading, 0.0f});
        transform().setRotation(glm::slerp(transform().rotation(), target, kTurnFactor));
    } else {
        simM = false;
    }
}

void Character_Controller::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, animator_, controller_, inputMove, inputRotate, smoothMove, simM, M, vec, runFactor, running);
}
