// A camera mounted as a child of a pivot: kept behind the pivot along its own facing and pulled
// in front of walls, easing there.
#pragma once

#include "platform/physics/layers.h"
#include "platform/scene/scene.h"

class wallDetcZ : public platform::Component {
    MALLDAY_COMPONENT(wallDetcZ)
public:
    platform::Ref<platform::SceneObject> target;  // the pivot; the object's parent when left empty
    float distance = 5.0f;                        // greatest distance behind the pivot
    platform::LayerMask lineOfSightMask = platform::kNoLayers;
    float smooth = 10.0f;  // rate of the position easing, per second

    float AdjustLineOfSight(glm::vec3 pivot, glm::vec3 direction) const;

    void onFirstFrame() override;
    void onAfterFrame() override;
    void describe(platform::Describer& d) override;
};
