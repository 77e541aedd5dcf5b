// The lighting component: the sun (shining along the object's forward), ambient light from sky
// and ground, and fog. The first enabled one lights every camera's picture.
#pragma once

#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

class SceneLighting final : public Component {
    MALLDAY_COMPONENT(SceneLighting)
public:
    glm::vec4 sunColor{1.0f, 0.957f, 0.878f, 1.0f};
    float sunIntensity = 1.0f;
    glm::vec4 ambientSkyColor{0.612f, 0.722f, 0.851f, 1.0f};
    glm::vec4 ambientGroundColor{0.541f, 0.502f, 0.439f, 1.0f};
    float ambientIntensity = 0.55f;
    FogMode fogMode = FogMode::None;
    glm::vec4 fogColor{0.749f, 0.851f, 0.949f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 250.0f;
    float fogDensity = 0.01f;

    ~SceneLighting() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    Environment environment() const;
    // The first enabled lighting on an active object, null when there is none (the render system
    // then uses Environment's defaults).
    static SceneLighting* active();
};

}  // namespace platform
