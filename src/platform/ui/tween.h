// Position and rotation tweens: move or turn an object between two values while enabled.
//
// A tween plays when it is enabled and starts again from the beginning every time it is enabled:
// it puts the object at the start value at once, waits `delay` seconds, then runs for `duration`
// seconds with the chosen easing. Once stops at the end value; Loop jumps back to the start; PingPong
// runs back and forth. Time is the game's scaled time unless `unscaledTime` is set (for widgets
// that must move while the game is paused).
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

class SceneObject;

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, OutBack };
enum class TweenLoop { Once, Loop, PingPong };
enum class TweenSpace { Local, World };

// Eased progress for t in 0..1 (OutBack overshoots past 1 on the way).
float ease(Easing easing, float t);

class Tween : public Component {
public:
    float duration = 1.0f;             // "duration" seconds [Limit: > 0; 0 or less jumps to the end]
    float delay = 0.0f;                // "delay" seconds before moving
    Easing easing = Easing::Linear;    // "easing"
    TweenLoop loop = TweenLoop::Once;  // "loop"
    bool unscaledTime = false;         // "unscaledTime"

    void onEnable() override { restart(); }
    void onFrame() override;

    // Back to the start value, waiting for the delay again.
    void restart();
    // Moves the tween's clock on by `seconds` and applies the value (the frame does this).
    void advance(double seconds);
    bool finished() const;
    double elapsed() const { return elapsed_; }

protected:
    void describeTiming(Describer& d);
    // Puts the object at the value for eased progress `t` (0 = start, 1 = end).
    virtual void apply(float t) = 0;
    // Re-applies the start when the tween has not moved yet: a new start set right after enabling
    // shows at once.
    void startChanged();

private:
    float progress() const;
    double elapsed_ = 0.0;
};

// Moves between two positions: a UiRect's anchored position (onUiRect) or the transform's position.
// A start or end object, when set, stands in for the vector: its position is read every frame (in
// the tween's space; for widgets, its UiRect's anchored position), so the end can follow a moving
// target.
class PositionTween final : public Tween {
    MALLDAY_COMPONENT(PositionTween)
public:
    void describe(Describer& d) override;

    glm::vec3 from{0.0f};                  // "from"
    glm::vec3 to{0.0f};                    // "to"
    Ref<SceneObject> fromObject;           // "fromObject"
    Ref<SceneObject> toObject;             // "toObject"
    TweenSpace space = TweenSpace::Local;  // "space": local to the parent, or world
    bool onUiRect = false;                 // "onUiRect": move the UiRect's anchored position (x, y)

    void setFrom(glm::vec3 value);
    void setFrom(SceneObject* object);
    void setTo(glm::vec3 value) { to = value; }
    void setTo(SceneObject* object) { toObject = object; }

protected:
    void apply(float t) override;

private:
    glm::vec3 resolve(const Ref<SceneObject>& object, glm::vec3 value) const;
    bool toldNoRect_ = false;
};

// Turns between two sets of Euler angles in degrees (pitch X, yaw Y, roll Z), interpolated angle by
// angle so that 0 to 360 is a full turn. On widgets the Z angle is the widget's turn.
class RotationTween final : public Tween {
    MALLDAY_COMPONENT(RotationTween)
public:
    void describe(Describer& d) override;

    glm::vec3 from{0.0f};                  // "from" degrees
    glm::vec3 to{0.0f};                    // "to" degrees
    TweenSpace space = TweenSpace::Local;  // "space"

    void setFrom(glm::vec3 value);

protected:
    void apply(float t) override;
};

}  // namespace platform
