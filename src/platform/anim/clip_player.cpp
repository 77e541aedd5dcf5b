// The clip player: pulse and spin clips by name.
#include "platform/anim/clip_player.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/anim/animation_system.h"
#include "platform/base/log.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Plays one pulse or spin at a time on its own object, by changing the local scale or rotation
// relative to values saved when play began. kindOf turns a name from the clips field into a kind:
// "Open=pulse" names a pulse "Open", while a bare "spin" is both name and kind, and the first
// entry with a matching name decides. advance works out each frame from the saved values and the
// elapsed time, so errors do not build up, and stop puts the saved values back.
bool ClipPlayer::kindOf(std::string_view name, Kind& kind) const {
    for (const std::string& entry : clips) {
        std::string_view e = entry;
        std::size_t eq = e.find('=');
        std::string_view clipName = eq == std::string_view::npos ? e : e.substr(0, eq);
        std::string_view kindName = eq == std::string_view::npos ? e : e.substr(eq + 1);
        if (clipName != name) continue;
        if (kindName == "pulse") kind = Kind::Pulse;
        else if (kindName == "spin") kind = Kind::Spin;
        else return false;
        return true;
    }
    return false;
}

bool ClipPlayer::hasClip(std::string_view name) const {
    Kind k;
    return kindOf(name, k);
}

bool ClipPlayer::play(std::string_view name) {
    Kind kind;
    if (!kindOf(name, kind)) {
        if (missingLogged_.insert(std::string(name)).second)
            logError("ClipPlayer on " + object().path() + ": no clip '" + std::string(name) + "'");
        return false;
    }
    // Put back before the values are saved again; otherwise a replay in the middle of a pulse
    // would take the swollen scale as the rest scale.
    if (playing_) restore();
    Transform& t = transform();
    restScale_ = t.localScale();
    restRotation_ = t.localRotation();
    playing_ = true;
    current_ = std::string(name);
    kind_ = kind;
    time_ = 0.0f;
    return true;
}

void ClipPlayer::stop() {
    if (playing_) restore();
    playing_ = false;
}

void ClipPlayer::restore() {
    transform().setLocalScale(restScale_);
    transform().setLocalRotation(restRotation_);
}

void ClipPlayer::advance(float scaledSeconds, float unscaledSeconds) {
    if (!playing_) return;
    // Kept above zero because it is the divisor below.
    const float length = duration > 1e-3f ? duration : 1e-3f;
    time_ += unscaledTime ? unscaledSeconds : scaledSeconds;
    if (!loop && time_ >= length) {
        // A one-shot clip ends on the rest values, not on its last frame.
        stop();
        return;
    }
    // Position within the current round, from 0 up to 1. With a duration of 2 and a time of 5,
    // fmod gives 1 and u is 0.5, where a pulse is at its peak of 1 + pulseScale.
    float u = std::fmod(time_, length) / length;
    Transform& t = transform();
    if (kind_ == Kind::Pulse) {
        t.setLocalScale(restScale_ * (1.0f + pulseScale * std::sin(glm::pi<float>() * u)));
    } else {
        // A near-zero axis cannot be normalized, so the spin falls back to the Y axis.
        glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
        // Multiplied on the right, so the axis is taken in the object's own rest orientation.
        t.setLocalRotation(restRotation_ * glm::angleAxis(glm::two_pi<float>() * spinTurns * u, a));
    }
}

void ClipPlayer::describe(Describer& d) {
    MALLDAY_FIELDS(d, clips, playOnEnable, loop, duration, pulseScale, spinTurns, axis, unscaledTime);
    d.operation("Play", [this](std::string name) { play(name); });
    d.operation("Stop", this, &ClipPlayer::stop);
}

void ClipPlayer::onEnable() {
    EngineCore* engine = EngineCore::current();
    AnimationSystem* system = engine ? engine->system<AnimationSystem>() : nullptr;
    if (!system) {
        logError("ClipPlayer on " + object().path() + ": no animation system is installed");
        return;
    }
    system->add(this);
    if (!playOnEnable.empty()) play(playOnEnable);
}

void ClipPlayer::onDisable() {
    // Stopped first, so that an object disabled in the middle of a clip is left at its rest scale
    // and rotation.
    stop();
    if (EngineCore* engine = EngineCore::current())
        if (auto* system = engine->system<AnimationSystem>()) system->remove(this);
}

}  // namespace platform
