// A background loop heard inside a box of the world (the mall's murmur) or outside it (the
// street), fading in and out as the camera crosses the box's edge.
#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

class AmbienceSound : public platform::Component {
    MALLDAY_COMPONENT(AmbienceSound)
public:
    glm::vec3 zoneCentre{0.0f};  // world box
    glm::vec3 zoneSize{10.0f};
    bool insideZone = true;  // heard inside the box (true) or outside it (false)
    float volume = 0.4f;
    float fadeSeconds = 1.0f;  // from silence to full

    // Whether a listener at `position` should hear this loop.
    bool heardAt(glm::vec3 position) const;
    float currentVolume() const { return level_ * volume; }

    void onFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    float level_ = 0.0f;  // 0..1 of the fade
};
