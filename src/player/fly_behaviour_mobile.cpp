// Toggling flight and pushing the flying rig.
#include "player/fly_behaviour_mobile.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "player/basic_behaviour_mobile.h"
#include "player/virtual_input.h"

namespace {
// Capsule axis numbers: 1 is y, 2 is z, the body's forward.
constexpr int kUpright = 1, kLengthwise = 2;
}

void FlyBehaviourMobile::onFirstFrame() {
    flyBool = platform::Animator::parameterId("Fly");
    col = object().getComponent<platform::CapsuleCollider>();
    // Without subscribing, the manager would never run this behaviour, even with its code current.
    if (BasicBehaviourMobile* manager = behaviourManager.get()) manager->SubscribeBehaviour(this);
}

void FlyBehaviourMobile::setAxis(int axis) {
    if (col) col->setDirection(axis);
}

void FlyBehaviourMobile::onFrame() {
    BasicBehaviourMobile* manager = behaviourManager.get();
    if (!manager) return;
    const int defaultCode = manager->GetDefaultBehaviour();
    // An override or another behaviour's lock blocks the toggle. The default behaviour's own lock
    // does not, so flight can start in mid-jump.
    if (VirtualInput::GetButtonDown(flyButton) && !manager->IsOverriding() &&
        !manager->GetTempLockStatus(defaultCode)) {
        fly = !fly;
        manager->UnlockTempBehaviour(defaultCode);  // a jump left unfinished
        if (platform::Rigidbody* body = manager->GetRigidBody()) body->useGravity = !fly;
        if (fly) {
            manager->RegisterBehaviour(behaviourCode);
        } else {
            setAxis(kUpright);
            if (auto* cam = manager->GetCamScript()) cam->resetTargetOffsets();
            manager->UnregisterBehaviour(behaviourCode);
        }
    }
    // Registering is refused while another behaviour has the default's place, so the flag follows
    // what the manager really runs.
    fly = fly && manager->IsCurrentBehaviour(behaviourCode);
    if (platform::Animator* anim = manager->GetAnim()) anim->setBool(flyBool, fly);
}

// Once overridden, LocalFixedUpdate stops being called, and the capsule would stay lengthwise.
void FlyBehaviourMobile::OnOverride() { setAxis(kUpright); }

glm::vec3 FlyBehaviourMobile::Rotating(float horizontal, float vertical) {
    BasicBehaviourMobile& manager = *behaviourManager;
    // Not levelled, so the camera's pitch carries into the flight direction.
    const glm::vec3 direction = manager.TurnTowardsStick(horizontal, vertical, false);
    if (std::abs(horizontal) > 0.1f || std::abs(vertical) > 0.1f) {
        setAxis(kLengthwise);
    } else {
        // With the stick within 0.1 of rest, this levels the body and turns it to its last
        // heading.
        manager.Repositioning();
        setAxis(kUpright);
    }
    return direction;
}

void FlyBehaviourMobile::LocalFixedUpdate() {
    // Used unchecked: the manager itself makes this call.
    BasicBehaviourMobile& manager = *behaviourManager;
    if (auto* cam = manager.GetCamScript()) cam->setMaxVerticalAngle(flyMaxVerticalAngle);
    glm::vec3 direction = Rotating(manager.GetH(), manager.GetV());
    // With the defaults, a full forward push gives 1 * 4 * 100 = 400, and 800 while sprinting.
    if (platform::Rigidbody* body = manager.GetRigidBody())
        body->addForce(direction * flySpeed * 100.0f * (manager.IsSprinting() ? sprintFactor : 1.0f),
                       platform::ForceMode::Acceleration);
}

void FlyBehaviourMobile::describe(platform::Describer& d) {
    GenericBehaviour::describe(d);
    MALLDAY_FIELDS(d, flyButton, flySpeed, sprintFactor, flyMaxVerticalAngle, fly);
}
