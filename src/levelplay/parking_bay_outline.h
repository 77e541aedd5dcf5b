// The painted outline of a parking bay: white while the vehicle is not wholly inside, green once
// all its wheels stand within the bay (the colour of "done" in the player's colour-vision
// palette), so the player sees when the parking counts.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class ParkingBayOutline : public platform::Component {
    MALLDAY_COMPONENT(ParkingBayOutline)
public:
    platform::Ref<platform::SceneObject> outline;  // its mesh renderers are recoloured
    glm::vec4 waitingColor{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 insideColor{0.3f, 1.0f, 0.5f, 1.0f};  // with the colour-vision palette off

    void showInside(bool inside);
    bool showsInside() const { return inside_; }
    void onEnable() override { showInside(false); }
    void describe(platform::Describer& d) override;

private:
    bool inside_ = false;
};
