// Places a set of characters on a set of marker objects when the scene starts.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

class EnvCharactersScript : public platform::Component {
    MALLDAY_COMPONENT(EnvCharactersScript)
public:
    std::vector<platform::Ref<platform::SceneObject>> _characters;  // "_Characters"
    std::vector<platform::Ref<platform::SceneObject>> _positions;   // "_Positions": matched by index

    void onFirstFrame() override;
    void describe(platform::Describer& d) override;
};
