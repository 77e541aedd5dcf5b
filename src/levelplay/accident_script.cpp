// Freezing and releasing a ragdoll's limbs.
#include "levelplay/accident_script.h"

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics.h"

// Freezes the limbs on waking, so animation drives them, and releases them through
// DisableComponents. Both go through disableRagdoll, which scene code can also reach by name
// through describe.
void AccidentScript::onWake() {
    instance = this;
    disableRagdoll(&object(), true);
}

// Bodies are found through their colliders, so a body whose object has no collider is left alone,
// and a collider without a body is skipped.
void AccidentScript::disableRagdoll(platform::SceneObject* trans, bool val) {
    if (!trans) return;
    for (platform::Collider* collider : trans->getComponentsInChildren<platform::Collider>(/*includeInactive=*/true))
        if (auto* body = collider->object().getComponent<platform::Rigidbody>()) body->isKinematic = val;
}

// The agent and animator are looked up on the given object alone, not on its children; either may
// be absent.
void AccidentScript::DisableComponents(platform::SceneObject* trans) {
    if (!trans) return;
    disableRagdoll(trans, false);
    if (auto* agent = trans->getComponent<platform::NavAgent>()) agent->setEnabled(false);
    if (auto* animator = trans->getComponent<platform::Animator>()) animator->play("idle");
}

void AccidentScript::describe(platform::Describer& d) {
    d.operation("disableRagdoll", [this](platform::SceneObject* trans, bool val) { disableRagdoll(trans, val); });
    d.operation("DisableComponents", [this](platform::SceneObject* trans) { DisableComponents(trans); });
}
