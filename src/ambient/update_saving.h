// Collects the crowd walkers among its object's direct children half a second after the scene
// starts, then counts frames, passing over them every third frame.
#pragma once

#include <vector>

#include "ambient/environment_characters_behaviour_script.h"
#include "platform/scene/scene.h"
#include "platform/time/routine.h"

class updateSaving : public platform::Component {
    MALLDAY_COMPONENT(updateSaving)
public:
    std::vector<platform::Ref<EnvironmentCharactersBehaviourScript>> people;  // in child order
    bool start = false;                                                       // the list has been built
    int count = 0;                                                            // frames since then

    void onFirstFrame() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine collect();
};
