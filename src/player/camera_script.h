// A camera that turns to look at a target, each frame, with the world's up as up.
#pragma once

#include "platform/scene/scene.h"

class CameraScript : public platform::Component {
    MALLDAY_COMPONENT(CameraScript)
public:
    platform::Ref<platform::SceneObject> target;

    void onFrame() override;
    void describe(platform::Describer& d) override { MALLDAY_FIELDS(d, target); }
};
