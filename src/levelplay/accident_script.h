// Holds a character's ragdoll frozen (its limb bodies kinematic) until it is released to fall.
#pragma once

#include "platform/scene/scene.h"

class AccidentScript : public platform::Component {
    MALLDAY_COMPONENT(AccidentScript)
public:
    // The ragdoll that woke last.
    static inline platform::Ref<AccidentScript> instance;

    // Every collider on `trans` and its descendants (also those not yet active while the object
    // wakes, its children activating after it): the body on that collider's object gets
    // its kinematic flag = `val` (true: the limbs follow the animation; false: they fall).
    void disableRagdoll(platform::SceneObject* trans, bool val);
    // Releases the ragdoll under `trans`, takes its navigation agent off the mesh and plays "idle".
    void DisableComponents(platform::SceneObject* trans);

    void onWake() override;
    void describe(platform::Describer& d) override;
};
