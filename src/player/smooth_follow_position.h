// The walking follow camera: stays behind the level's character at a fixed world offset, with a
// smoothed height. The mouse-look camera on the same object turns it; this never does.
#pragma once

#include "platform/scene/scene.h"

class smoothFollowPosition : public platform::Component {
    MALLDAY_COMPONENT(smoothFollowPosition)
public:
    platform::Ref<platform::SceneObject> target;  // the character followed; set at start of play
    float distance = 10.0f;                       // behind the target along the world's -Z axis
    float height = 5.0f;                          // wanted height above the target
    float heightDamping = 0.0f;                   // rate of the height smoothing, per second (0: the height stays)

    void onAfterFrame() override;
    void describe(platform::Describer& d) override;
};
