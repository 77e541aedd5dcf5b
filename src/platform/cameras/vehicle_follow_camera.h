// VehicleFollowCamera: keeps its object behind and above a target, turning after it with damping.
// It only moves its own transform, after all per-frame updates; a camera component on the same
// object draws from there.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class VehicleFollowCamera final : public Component {
    MALLDAY_COMPONENT(VehicleFollowCamera)
public:
    Ref<SceneObject> target;
    float distance = 6.0f;       // behind the target, metres
    float height = 2.5f;         // above the target, metres
    float damping = 3.0f;        // how fast the camera swings round behind the target, per second
    float heightDamping = 2.0f;  // how fast it follows the target's height, per second
    float lookHeight = 1.0f;     // the camera looks at this height above the target

    void describe(Describer& d) override;
    void onAfterFrame() override;
    // Follows `object` from now on, jumping straight behind it.
    void setTarget(SceneObject* object);

private:
    bool snap_ = true;
    float yaw_ = 0.0f;  // degrees
    float heightNow_ = 0.0f;
};

}  // namespace platform
