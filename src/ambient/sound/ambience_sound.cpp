// Ambience: the listener is the main camera; the fade runs on real time so a pause fades out too.
#include "ambient/sound/ambience_sound.h"

#include <algorithm>
#include <cmath>

#include "ambient/sound/world_sound.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

// Fades one looping source in or out according to which side of an axis-aligned box the main
// camera is on. Each frame moves level_ by real elapsed time, then passes it, scaled by volume, to
// worldsound::keepLooping. A point exactly on a face counts as inside.
bool AmbienceSound::heardAt(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - zoneCentre), h = zoneSize * 0.5f;
    const bool inside = d.x <= h.x && d.y <= h.y && d.z <= h.z;
    return inside == insideZone;
}

void AmbienceSound::onFrame() {
    auto* source = object().getComponent<platform::AudioSource>();
    if (!source) return;
    const platform::Camera* camera = platform::Camera::main();
    const bool wanted = camera && heardAt(camera->object().transform().position()) && worldsound::audible();
    // With fadeSeconds at 2, a frame of 0.1 s moves the level by 0.05; the 0.01 floor prevents a
    // division by zero.
    const float step = float(platform::clock().unscaledDeltaTime()) / std::max(fadeSeconds, 0.01f);
    level_ = std::clamp(level_ + (wanted ? step : -step), 0.0f, 1.0f);
    worldsound::keepLooping(*source, level_ > 0.0f, level_ * volume);
}

void AmbienceSound::onDisable() {
    // Resetting the level makes the loop fade in from silence when enabled again.
    level_ = 0.0f;
    if (auto* source = object().getComponent<platform::AudioSource>()) source->stop();
}

void AmbienceSound::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, zoneCentre, zoneSize, insideZone, volume, fadeSeconds);
}
