// A diagnostic twin of the shopping tap: every physics step it casts a ray from the camera
// through the pointer and writes the tag of whatever it meets to the log. It changes nothing.
#pragma once

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

class PlayerSight : public platform::Component {
    MALLDAY_COMPONENT(PlayerSight)
public:
    static inline bool rayBool = true;         // declared for scenes; unused
    static inline bool shopBool = false;       // declared for scenes; unused
    static inline bool directionBool = false;  // declared for scenes; unused

    platform::Ref<platform::SceneObject> eyeSightObject;         // unused
    platform::Ref<platform::SceneObject> target;                 // unused
    platform::RaycastHit vision;                                 // the last hit
    float rayLength = 5.0f;                                      // unused: the ray is unlimited
    platform::LayerMask myLayer = platform::kDefaultCastLayers;  // unused
    platform::Ref<platform::Camera> cam1;                        // the camera the ray is cast through

    void onPhysicsStep() override;
    void describe(platform::Describer& d) override;
};
