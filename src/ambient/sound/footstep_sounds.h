// Footsteps of a walking figure: one step sound each stride the figure covers on the ground.
#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

class FootstepSounds : public platform::Component {
    MALLDAY_COMPONENT(FootstepSounds)
public:
    platform::Ref<platform::AudioSource> steps;   // "steps": the footstep clip, played once a stride
    platform::Ref<platform::SceneObject> walker;  // "walker": whose feet; empty: this object
    float strideLength = 0.8f;                    // metres between two steps
    float volume = 0.5f;

    int stepsPlayed() const { return stepsPlayed_; }

    void onEnable() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;
    int stepsPlayed_ = 0;
};
