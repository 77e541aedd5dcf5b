// A slow breathing of a mark on the ground (the parking bay's outline): its object grows and shrinks
// a little across the ground, by unscaled time, so the mark reads by its motion as well as its
// colour, paused game or not.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/scene.h"

class MarkPulse : public platform::Component {
    MALLDAY_COMPONENT(MarkPulse)
public:
    float amount = 0.04f;  // of the object's size across the ground, each way
    float speed = 4.0f;    // radians per second

    void onWake() override;
    void onAfterFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    glm::vec3 baseScale_{1.0f};
};
