// Footsteps: the ground covered is counted in strides; a jump or a teleport does not count.
#include "ambient/sound/footstep_sounds.h"

#include <cmath>

#include "ambient/sound/world_sound.h"
#include "platform/scene/scene_object.h"

namespace {
const platform::SceneObject& feet(const FootstepSounds& s) { return s.walker ? *s.walker : s.object(); }
}  // namespace

void FootstepSounds::onEnable() {
    last_ = feet(*this).transform().position();
    travelled_ = 0.0f;
}

void FootstepSounds::onFrame() {
    const glm::vec3 now = feet(*this).transform().position();
    const glm::vec3 moved = now - last_;
    last_ = now;
    const float ground = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    if (ground > 3.0f) return;  // placed somewhere else, not walked there
    travelled_ += ground;
    if (travelled_ < strideLength) return;
    travelled_ = std::fmod(travelled_, strideLength);
    if (!steps || !worldsound::audible() || !steps->isActiveAndEnabled()) return;
    // Left and right feet a little apart in pitch, so the steps do not sound like a clock.
    steps->pitch = (stepsPlayed_ % 2) ? 0.94f : 1.04f;
    steps->volume = volume;
    steps->loop = false;
    steps->play();
    ++stepsPlayed_;
}

void FootstepSounds::describe(platform::Describer& d) { MALLDAY_FIELDS(d, steps, walker, strideLength, volume); }
