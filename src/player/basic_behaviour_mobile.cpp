// Behaviour selection, the stick and sprint, facing and the ground test of the third-person rig.
#include "player/basic_behaviour_mobile.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/physics/physics.h"
#include "platform/time/clock.h"
#include "player/virtual_input.h"

namespace {
// Half-size of a collider's shape in its object's space, scaled: the rig's capsule, or a box.
glm::vec3 halfSize(const platform::Collider& collider) {
    platform::detail::ShapeDesc shape = collider.shapeDesc();
    // A shape of another kind than the three below counts as a unit cube, 0.5 each way before
    // scaling.
    glm::vec3 half(0.5f);
    using Kind = platform::detail::ShapeDesc::Kind;
    if (shape.kind == Kind::Box) half = shape.size * 0.5f;
    else if (shape.kind == Kind::Sphere) half = glm::vec3(shape.radius);
    else if (shape.kind == Kind::Capsule) {
        half = glm::vec3(shape.radius);
        // The long axis gets half the height but never less than the radius: height 1.8, radius
        // 0.3 and direction 1 give (0.3, 0.9, 0.3). The clamp keeps the index inside the vector.
        half[std::clamp(shape.direction, 0, 2)] = std::max(shape.height * 0.5f, shape.radius);
    }
    // A mirrored object has a negative scale; without the absolute value its half-size would turn
    // negative too.
    return half * glm::abs(collider.object().transform().lossyScale());
}
}  // namespace

void BasicBehaviourMobile::onWake() {
    behaviours.clear();
    overridingBehaviours.clear();
    anim = object().getComponent<platform::Animator>();
    hFloat = platform::Animator::parameterId("H");
    vFloat = platform::Animator::parameterId("V");
    groundedBool = platform::Animator::parameterId("Grounded");
    if (playerCamera) camScript = playerCamera->getComponent<platform::ThirdPersonOrbitCamera>();
    rBody = object().getComponent<platform::Rigidbody>();
    // With no collider colExtents keeps its value, and at zero IsGrounded answers false.
    if (auto* collider = object().getComponent<platform::Collider>()) colExtents = halfSize(*collider);
}

void BasicBehaviourMobile::SubscribeBehaviour(GenericBehaviour* behaviour) { behaviours.emplace_back(behaviour); }

void BasicBehaviourMobile::RegisterDefaultBehaviour(int behaviourCode) {
    defaultBehaviour = currentBehaviour = behaviourCode;
}

// Only the default can be replaced. With default 1 running, registering 2 makes 2 current;
// registering 3 after that changes nothing, and the caller is not told.
void BasicBehaviourMobile::RegisterBehaviour(int behaviourCode) {
    if (currentBehaviour == defaultBehaviour) currentBehaviour = behaviourCode;
}

void BasicBehaviourMobile::UnregisterBehaviour(int behaviourCode) {
    if (currentBehaviour == behaviourCode) currentBehaviour = defaultBehaviour;
}

// Tells the caller whether at least one behaviour ran, which onPhysicsStep needs for its fallback.
// Instances of one class share a code, so they all run.
template <class Call>
bool BasicBehaviourMobile::runRegular(Call call) {
    bool anyRan = false;
    // A copy: a behaviour may subscribe another while the list is walked.
    std::vector<platform::Ref<GenericBehaviour>> list = behaviours;
    for (const auto& ref : list) {
        GenericBehaviour* b = ref.get();
        // Tested at each behaviour's turn, so a call that changes currentBehaviour already decides
        // who runs later in the same walk.
        if (!b || !b->isActiveAndEnabled() || b->GetBehaviourCode() != currentBehaviour) continue;
        anyRan = true;
        call(*b);
    }
    return anyRan;
}

bool BasicBehaviourMobile::OverrideWithBehaviour(GenericBehaviour* behaviour) {
    if (IsOverriding(behaviour)) return false;
    // Only the first override tells the regular behaviour that it is being replaced; one stacked
    // on top of another finds it already stopped.
    if (overridingBehaviours.empty()) {
        for (const auto& ref : behaviours) {
            GenericBehaviour* b = ref.get();
            if (b && b->isActiveAndEnabled() && b->GetBehaviourCode() == currentBehaviour) {
                b->OnOverride();
                break;
            }
        }
    }
    overridingBehaviours.emplace_back(behaviour);
    return true;
}

// The regular behaviour gets no call when the last override goes; it simply runs again from the
// next step.
bool BasicBehaviourMobile::RevokeOverridingBehaviour(GenericBehaviour* behaviour) {
    auto it = std::find_if(overridingBehaviours.begin(), overridingBehaviours.end(),
                           [behaviour](const auto& ref) { return ref.get() == behaviour; });
    if (it == overridingBehaviours.end()) return false;
    overridingBehaviours.erase(it);
    return true;
}

bool BasicBehaviourMobile::IsOverriding(GenericBehaviour* behaviour) const {
    // Null asks whether anything overrides at all.
    if (!behaviour) return !overridingBehaviours.empty();
    return std::any_of(overridingBehaviours.begin(), overridingBehaviours.end(),
                       [behaviour](const auto& ref) { return ref.get() == behaviour; });
}

bool BasicBehaviourMobile::GetTempLockStatus(int behaviourCodeIgnoreSelf) const {
    // A holder is not blocked by its own lock: with 3 holding it, asking with 3 gives false and
    // with 2 gives true. Asking with 0 reports any holder.
    return behaviourLocked != 0 && behaviourLocked != behaviourCodeIgnoreSelf;
}

void BasicBehaviourMobile::LockTempBehaviour(int behaviourCode) {
    // The first taker keeps the lock until it is released with the same code; a later request is
    // dropped silently.
    if (behaviourLocked == 0) behaviourLocked = behaviourCode;
}

void BasicBehaviourMobile::UnlockTempBehaviour(int behaviourCode) {
    if (behaviourLocked == behaviourCode) behaviourLocked = 0;
}

bool BasicBehaviourMobile::IsSprinting() const { return sprint && IsMoving() && CanSprint(); }

bool BasicBehaviourMobile::CanSprint() const {
    // A behaviour need not be running to forbid sprinting: one subscribed or overriding behaviour
    // with canSprint off is enough. Empty references forbid nothing.
    auto forbids = [](const platform::Ref<GenericBehaviour>& ref) { return ref && !ref->AllowSprint(); };
    return std::none_of(behaviours.begin(), behaviours.end(), forbids) &&
           std::none_of(overridingBehaviours.begin(), overridingBehaviours.end(), forbids);
}

glm::vec3 BasicBehaviourMobile::TurnTowardsStick(float horizontal, float vertical, bool level) {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (playerCamera) forward = playerCamera->transform().forward();
    if (level) forward.y = 0.0f;
    // A camera looking straight down has no level forward, and normalising a zero vector would
    // give NaNs, so the world's z axis stands in.
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // Forward turned a quarter about the vertical, always level: (0, 0, 1) gives (1, 0, 0).
    glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec3 direction = forward * vertical + right * horizontal;
    platform::Rigidbody* body = rBody.get();
    // IsMoving reads the manager's own h and v, not the arguments.
    if (IsMoving() && direction != glm::vec3(0.0f) && body) {
        glm::quat target = platform::lookRotation(glm::normalize(direction));
        // Each step covers a share of the angle that is left: at 0.06, a 90 degree turn starts
        // with 5.4 degrees and goes on with about 5.1.
        body->moveRotation(glm::slerp(body->rotationAfterMoves(), target, turnSmoothing));
        SetLastDirection(direction);
    }
    // Not normalised: a half-pushed stick gives a shorter vector, and flying scales its push by
    // it.
    return direction;
}

void BasicBehaviourMobile::Repositioning() {
    if (lastDirection == glm::vec3(0.0f) || !rBody) return;
    // Dropping the height levels a body that flying had pitched. If nothing is left, as after a
    // vertical direction, there is no heading to turn to.
    lastDirection.y = 0.0f;
    if (glm::length(lastDirection) < 1e-6f) return;
    glm::quat target = platform::lookRotation(glm::normalize(lastDirection));
    // After the turn towards the stick on the same step, this turn goes on from where that one
    // leaves the body, so the two add up instead of the second replacing the first.
    rBody->moveRotation(glm::slerp(rBody->rotationAfterMoves(), target, turnSmoothing));
}

bool BasicBehaviourMobile::IsGrounded() const {
    float r = colExtents.x;
    if (r <= 0.0f) return false;
    // The sphere starts two radii up and travels r + 0.2, so its bottom ends 0.2 below the
    // object's position. With r = 0.3 the centre goes from 0.6 down to 0.1 and the bottom from 0.3
    // to -0.2.
    glm::vec3 from = transform().position() + glm::vec3(0.0f, 2.0f * r, 0.0f);
    platform::RaycastHit hit;
    return platform::Physics::sphereCast(from, r, {0.0f, -1.0f, 0.0f}, hit, r + 0.2f, platform::kDefaultCastLayers,
                                         platform::TriggerHits::Ignore);
}

void BasicBehaviourMobile::onFrame() {
    h = VirtualInput::GetAxis(horizontalAxis);
    v = VirtualInput::GetAxis(verticalAxis);
    const float dt = float(platform::Clock::current().deltaTime());
    if (anim) {
        anim->setFloat(hFloat, h, 0.1f, dt);
        anim->setFloat(vFloat, v, 0.1f, dt);
    }
    sprint = VirtualInput::GetButton(sprintButton);
    if (IsSprinting()) {
        changedFOV = true;
        if (camScript) camScript->setTargetFieldOfView(sprintFOV);
    } else if (changedFOV) {
        if (camScript) camScript->resetFieldOfView();
        changedFOV = false;
    }
}

void BasicBehaviourMobile::onPhysicsStep() {
    bool anyRan = false;
    // A held lock keeps the regular behaviour running even with overrides stacked, so a jump can
    // finish.
    if (behaviourLocked > 0 || overridingBehaviours.empty()) {
        anyRan = runRegular([](GenericBehaviour& b) { b.LocalFixedUpdate(); });
    } else {
        // A copy, because a behaviour may revoke itself during its call, and erasing from the
        // walked vector would invalidate the loop.
        std::vector<platform::Ref<GenericBehaviour>> list = overridingBehaviours;
        for (const auto& ref : list)
            if (GenericBehaviour* b = ref.get()) b->LocalFixedUpdate();
    }
    // Nobody steers: gravity comes back in case a behaviour such as flying had switched it off,
    // and the body finishes its turn to the last direction.
    if (!anyRan && overridingBehaviours.empty()) {
        if (rBody) rBody->useGravity = true;
        Repositioning();
    }
    if (anim) anim->setBool(groundedBool, IsGrounded());
}

void BasicBehaviourMobile::onAfterFrame() {
    // The same choice as in the physics step, but with no fallback when nothing runs.
    if (behaviourLocked > 0 || overridingBehaviours.empty()) {
        runRegular([](GenericBehaviour& b) { b.LocalLateUpdate(); });
    } else {
        std::vector<platform::Ref<GenericBehaviour>> list = overridingBehaviours;
        for (const auto& ref : list)
            if (GenericBehaviour* b = ref.get()) b->LocalLateUpdate();
    }
}

void BasicBehaviourMobile::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, playerCamera, turnSmoothing, sprintFOV, sprintButton, horizontalAxis, verticalAxis, h, v,
                   currentBehaviour, defaultBehaviour, behaviourLocked, lastDirection, sprint, changedFOV, colExtents);
    d.operation("IsGrounded", [this] { return IsGrounded(); });
    d.operation("IsSprinting", [this] { return IsSprinting(); });
    d.operation("IsOverriding", [this] { return IsOverriding(); });
    d.operation("overridingCount", [this] { return int(overridingBehaviours.size()); });
}
