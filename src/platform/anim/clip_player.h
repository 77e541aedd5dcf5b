// Named clips on plain objects: a scale pulse or a spin, played by name (icons, pickups, markers).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

// Each entry of `clips` is "name=kind" or just a kind; the kinds are "pulse" (the scale swells
// by pulseScale and back once per cycle) and "spin" (spinTurns turns about `axis` per cycle).
// A clip starts from the object's pose at that moment and puts it back when it stops or ends.
class ClipPlayer final : public Component {
    MALLDAY_COMPONENT(ClipPlayer)
public:
    std::vector<std::string> clips{"pulse", "spin"};
    std::string playOnEnable;   // a clip started whenever the component is enabled; empty: none
    bool loop = true;           // false: one cycle, then the object is put back
    float duration = 1.0f;      // seconds per cycle [Limit: > 0]
    float pulseScale = 0.15f;   // pulse: the scale grows by this fraction at mid-cycle
    float spinTurns = 1.0f;     // spin: turns per cycle
    glm::vec3 axis{0, 1, 0};    // spin: local axis
    bool unscaledTime = false;  // true: keeps playing while the game is paused

    // False (one log line per name) when there is no such clip.
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    bool hasClip(std::string_view name) const;

    void advance(float scaledSeconds, float unscaledSeconds);  // called by the animation system

    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    enum class Kind { Pulse, Spin };
    bool kindOf(std::string_view name, Kind& kind) const;
    void restore();

    bool playing_ = false;
    std::string current_;
    Kind kind_ = Kind::Pulse;
    float time_ = 0.0f;
    glm::vec3 restScale_{1.0f};
    glm::quat restRotation_{1, 0, 0, 0};
    std::set<std::string, std::less<>> missingLogged_;
};

}  // namespace platform
