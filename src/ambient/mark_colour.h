// A mark painted in its meaning's colour for the player's colour-vision palette: every mesh of its
// object (a bay's glow, a shop item's highlight, a footprint) and its widget's image (the map's
// target, the pointer's arrow). With the palette off each keeps the colour its scene gave it.
// Only the colour is set; the opacity stays whatever the mark or its scene makes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"
#include "state/mark_colours.h"

class MarkColour : public platform::Component {
    MALLDAY_COMPONENT(MarkColour)
public:
    std::string meaning = "way";  // a meaning's name (MarkColours::meaningNamed)

    void onWake() override;
    void onEnable() override { paint(); }
    void onAfterFrame() override;
    void describe(platform::Describer& d) override;

private:
    void paint();

    std::vector<std::pair<platform::Ref<platform::MeshRenderer>, glm::vec4>> meshes_;  // with their own colours
    platform::Ref<platform::UiImage> image_;
    glm::vec4 imageColour_{1.0f};
    MarkColours::Meaning meaning_ = MarkColours::Meaning::Way;
    int paintedRevision_ = -1;
};
