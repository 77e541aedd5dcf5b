// The third-person rig's manager: reads the on-screen stick and sprint button, feeds the animator,
// picks which behaviour runs each physics step and after each frame, keeps the character facing
// its last direction when nothing steers it, tests for ground, and asks the orbit camera for the
// sprint field of view.
//
// Selection: one default behaviour (walking); a registered behaviour (flying) takes its place
// until it unregisters, and only while the default runs can one register; overriding behaviours
// (aiming) stack on top and run instead of the regular selection, unless a behaviour holds the
// temporary lock (a jump in the air), which keeps the regular selection running.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/animator.h"
#include "platform/cameras/third_person_orbit_camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "player/generic_behaviour.h"

class BasicBehaviourMobile : public platform::Component {
    MALLDAY_COMPONENT(BasicBehaviourMobile)
public:
    platform::Ref<platform::SceneObject> playerCamera;  // "playerCamera": the camera rig
    float turnSmoothing = 0.06f;                        // "turnSmoothing": per physics step, towards lastDirection
    float sprintFOV = 100.0f;                           // "sprintFOV": degrees asked of the camera while sprinting
    std::string sprintButton = "Sprint";                // "sprintButton"
    std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";  // the stick's axis names

    float h = 0.0f, v = 0.0f;  // the stick this frame
    int currentBehaviour = 0;
    int defaultBehaviour = 0;
    int behaviourLocked = 0;  // the lock's holder; 0 = no lock
    glm::vec3 lastDirection{0.0f};
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::ThirdPersonOrbitCamera> camScript;
    bool sprint = false;
    bool changedFOV = false;
    int hFloat = 0, vFloat = 0, groundedBool = 0;
    std::vector<platform::Ref<GenericBehaviour>> behaviours;
    std::vector<platform::Ref<GenericBehaviour>> overridingBehaviours;
    platform::Ref<platform::Rigidbody> rBody;
    glm::vec3 colExtents{0.0f};

    float GetH() const { return h; }
    float GetV() const { return v; }
    platform::ThirdPersonOrbitCamera* GetCamScript() const { return camScript.get(); }
    platform::Rigidbody* GetRigidBody() const { return rBody.get(); }
    platform::Animator* GetAnim() const { return anim.get(); }
    int GetDefaultBehaviour() const { return defaultBehaviour; }

    void SubscribeBehaviour(GenericBehaviour* behaviour);
    void RegisterDefaultBehaviour(int behaviourCode);
    void RegisterBehaviour(int behaviourCode);
    void UnregisterBehaviour(int behaviourCode);
    bool OverrideWithBehaviour(GenericBehaviour* behaviour);
    bool RevokeOverridingBehaviour(GenericBehaviour* behaviour);
    bool IsOverriding(GenericBehaviour* behaviour = nullptr) const;
    bool IsCurrentBehaviour(int behaviourCode) const { return behaviourCode == currentBehaviour; }
    bool GetTempLockStatus(int behaviourCodeIgnoreSelf = 0) const;
    void LockTempBehaviour(int behaviourCode);
    void UnlockTempBehaviour(int behaviourCode);
    virtual bool IsSprinting() const;
    bool CanSprint() const;
    bool IsMoving() const { return h != 0.0f || v != 0.0f; }
    bool IsHorizontalMoving() const { return h != 0.0f; }
    glm::vec3 GetLastDirection() const { return lastDirection; }
    void SetLastDirection(glm::vec3 direction) { lastDirection = direction; }
    void Repositioning();
    bool IsGrounded() const;
    // The stick's direction seen from the player's camera (level with the ground when asked);
    // while moving, the body turns towards it by turnSmoothing and it becomes the last direction.
    glm::vec3 TurnTowardsStick(float horizontal, float vertical, bool level);

    void onWake() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void describe(platform::Describer& d) override;

private:
    // The regular behaviours that run now (current code, active and enabled), in order.
    template <class Call>
    bool runRegular(Call call);
};
