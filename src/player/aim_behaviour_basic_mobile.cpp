// Entering and leaving aim, the over-the-shoulder camera, the turn and the crosshair.
#include "player/aim_behaviour_basic_mobile.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/time/clock.h"
#include "platform/ui/gui.h"
#include "player/basic_behaviour_mobile.h"
#include "player/virtual_input.h"

// Runs aim mode: an over-the-shoulder camera, a body that turns to the camera's heading, and a
// crosshair. onFrame watches the aim axis and starts a timed routine to enter or leave. The
// routines change the shared aim flag, which the camera offsets, sprinting and the animator
// follow, and they take or give back the override at the manager. The manager may go away during a
// wait, so they fetch it again afterwards.
void AimBehaviourBasicMobile::onFirstFrame() { aimBool = platform::Animator::parameterId("Aim"); }

void AimBehaviourBasicMobile::onFrame() {
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) return;
    const float raw = VirtualInput::GetAxisRaw(aimButton);
    if (raw != 0.0f && !aim) startRoutine("ToggleAimOn", ToggleAimOn());
    else if (aim && raw == 0.0f) startRoutine("ToggleAimOff", ToggleAimOff());
    canSprint = !aim;
    if (aim && VirtualInput::GetButtonDown(shoulderButton)) {
        // Mirrors both offsets together to move the camera to the other shoulder; flipping one
        // alone would leave pivot and camera on opposite sides.
        aimCamOffset.x = -aimCamOffset.x;
        aimPivotOffset.x = -aimPivotOffset.x;
    }
    if (platform::Animator* anim = manager->GetAnim()) anim->setBool(aimBool, aim);
}

platform::Routine AimBehaviourBasicMobile::ToggleAimOn() {
    co_await platform::waitSeconds(0.05);
    BasicBehaviourMobile* manager = behaviourManager.get();
    // Checked after the wait, so a lock set in the meantime still counts; the routine then ends
    // with aim unchanged.
    if (!manager || manager->GetTempLockStatus(behaviourCode) || manager->IsOverriding(this)) co_return;
    aim = true;
    // Each aim starts on the positive side: an x of -0.4 left by a shoulder swap becomes 0.4.
    aimCamOffset.x = std::abs(aimCamOffset.x);
    aimPivotOffset.x = std::abs(aimPivotOffset.x);
    co_await platform::waitSeconds(0.1);
    manager = behaviourManager.get();
    if (!manager) co_return;
    if (platform::Animator* anim = manager->GetAnim()) anim->setFloat(speedFloat, 0.0f);
    manager->OverrideWithBehaviour(this);
}

platform::Routine AimBehaviourBasicMobile::ToggleAimOff() {
    // Cleared before the waits so that LocalFixedUpdate stops setting the aim offsets; otherwise
    // it would overwrite the reset below. The override is held until the end, about 0.35 seconds
    // later.
    aim = false;
    co_await platform::waitSeconds(0.3);
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) co_return;
    if (auto* cam = manager->GetCamScript()) {
        cam->resetTargetOffsets();
        cam->resetMaxVerticalAngle();
    }
    co_await platform::waitSeconds(0.05);
    if ((manager = behaviourManager.get())) manager->RevokeOverridingBehaviour(this);
}

void AimBehaviourBasicMobile::LocalFixedUpdate() {
    if (!aim) return;
    if (auto* cam = behaviourManager->GetCamScript()) cam->setTargetOffsets(aimPivotOffset, aimCamOffset);
}

void AimBehaviourBasicMobile::LocalLateUpdate() { AimManagement(); }

void AimBehaviourBasicMobile::AimManagement() { Rotating(); }

void AimBehaviourBasicMobile::Rotating() {
    BasicBehaviourMobile& manager = *behaviourManager;
    auto* cam = manager.GetCamScript();
    if (!cam) return;
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (manager.playerCamera) forward = manager.playerCamera->transform().forward();
    forward.y = 0.0f;
    // Looking straight up or down leaves no horizontal part, and normalizing a zero vector would
    // give NaN, so world z stands in.
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::quat target = platform::quatFromEulerDegrees({0.0f, cam->horizontalAngle(), 0.0f});
    platform::Rigidbody* body = manager.GetRigidBody();
    const glm::quat now = body ? body->rotation() : transform().rotation();
    const float gap = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * target)));
    // Takes the short way round: a gap of 350 degrees counts as 10. The rate grows with the gap,
    // so the turn slows as it nears the target.
    const float rate = std::min(gap, 360.0f - gap) * aimTurnSmoothing;
    manager.SetLastDirection(forward);
    // The clamp to 1 makes a long frame end on the target instead of swinging past it.
    const float t = std::clamp(rate * float(platform::Clock::current().deltaTime()), 0.0f, 1.0f);
    const glm::quat turned = glm::slerp(now, target, t);
    if (body) body->moveRotation(turned);
    else transform().setRotation(turned);
}

bool AimBehaviourBasicMobile::crosshairShown() const {
    BasicBehaviourMobile* manager = behaviourManager.get();
    auto* cam = manager ? manager->GetCamScript() : nullptr;
    // Depends on the camera's pivot and not on aim, so the crosshair waits until the camera has
    // nearly arrived.
    return !crosshair.empty() && cam && cam->currentPivotDistance(aimPivotOffset) < 0.05f;
}

void AimBehaviourBasicMobile::onGui() {
    if (!crosshairShown()) return;
    glm::vec2 screen = platform::gui::screenSize();
    // The half is cut to a whole pixel before centring: a screen 1281 wide and a crosshair 32 wide
    // give 640 - 16 = 624.
    float left = float(int(screen.x) / 2) - crosshairSize.x * 0.5f;
    float top = float(int(screen.y) / 2) - crosshairSize.y * 0.5f;
    platform::gui::sprite({left, top, crosshairSize.x, crosshairSize.y}, crosshair);
}

void AimBehaviourBasicMobile::describe(platform::Describer& d) {
    GenericBehaviour::describe(d);
    MALLDAY_FIELDS(d, aimButton, shoulderButton, crosshair, crosshairSize, aimTurnSmoothing, aimPivotOffset,
                   aimCamOffset, aim);
    d.operation("crosshairShown", [this] { return crosshairShown(); });
}
