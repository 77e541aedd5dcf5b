// The walking follow camera: stays behind the level's character at a fixed offset.
#pragma once

#include "platform/scene/scene.h"

class smoothFollowPosition : public platform::Component {
    MALLDAY_COMPONENT(smoothFollowPosition)
public:
    platform::Ref<platform::SceneObject> target;  // the character followed; set at start of play

    void describe(platform::Describer& d) override { d.field("target", target); }
};
