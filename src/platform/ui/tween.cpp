// Tween timing, easing curves and the position and rotation tweens.
#include "platform/ui/tween.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace platform {

// Turns a per-tween clock into a position or rotation. advance adds time to elapsed_, progress
// maps that through delay, duration and loop to 0..1, ease bends the result, and the subclass's
// apply writes it to the object. Nothing accumulates on the object itself: each apply computes the
// value afresh from start and end, so either may change while the tween runs.
float ease(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::EaseIn: return t * t;
        case Easing::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case Easing::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Easing::OutBack: {
            constexpr float c = 1.70158f;
            float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is about 1.09, past the end; at t = 1 both u
            // terms vanish and it lands on 1.
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
    }
    return t;
}

void Tween::describeTiming(Describer& d) {
    MALLDAY_FIELDS(d, duration, delay, easing, loop, unscaledTime);
    d.operation("Restart", [this] { restart(); });
}

void Tween::onFrame() {
    const Clock& c = clock();
    advance(unscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
}

void Tween::restart() {
    elapsed_ = 0.0;
    apply(ease(easing, 0.0f));
}

void Tween::advance(double seconds) {
    // A zero, negative or non-finite step leaves the clock alone, but the value is still applied.
    if (seconds > 0.0 && std::isfinite(seconds)) elapsed_ += seconds;
    apply(ease(easing, progress()));
}

float Tween::progress() const {
    double moving = elapsed_ - std::max(0.0f, delay);
    if (moving <= 0.0) return 0.0f;
    // Written as a negation so that a not-a-number duration also counts as finished instead of
    // reaching the division.
    if (!(duration > 0.0f)) return 1.0f;
    // With delay 1, duration 4 and 6 seconds elapsed, cycles is 1.25: Once gives 1, Loop 0.25 and
    // PingPong 0.75.
    double cycles = moving / double(duration);
    switch (loop) {
        case TweenLoop::Once: return float(std::min(cycles, 1.0));
        case TweenLoop::Loop: return float(cycles - std::floor(cycles));
        case TweenLoop::PingPong: {
            double phase = std::fmod(cycles, 2.0);
            return float(phase <= 1.0 ? phase : 2.0 - phase);
        }
    }
    return 1.0f;
}

bool Tween::finished() const {
    if (loop != TweenLoop::Once) return false;
    double moving = elapsed_ - std::max(0.0f, delay);
    // A tween with no duration still waits out its delay before it counts as finished.
    return moving > 0.0 && (!(duration > 0.0f) || moving >= double(duration));
}

void Tween::startChanged() {
    if (elapsed_ == 0.0 && isActiveAndEnabled()) apply(ease(easing, 0.0f));
}

// --- PositionTween ---

void PositionTween::describe(Describer& d) {
    MALLDAY_FIELDS(d, from, to, fromObject, toObject, space, onUiRect);
    describeTiming(d);
}

void PositionTween::setFrom(glm::vec3 value) {
    from = value;
    // resolve prefers the object to the vector, so an old start object would hide the new value.
    fromObject.reset();
    startChanged();
}

void PositionTween::setFrom(SceneObject* object) {
    fromObject = object;
    startChanged();
}

glm::vec3 PositionTween::resolve(const Ref<SceneObject>& ref, glm::vec3 value) const {
    SceneObject* other = ref.get();
    if (!other) return value;
    if (onUiRect) {
        UiRect* rect = other->getComponent<UiRect>();
        return rect ? glm::vec3(rect->anchoredPosition, 0.0f) : value;
    }
    glm::vec3 world = other->transform().position();
    if (space == TweenSpace::World) return world;
    SceneObject* parent = object().parent();
    // apply writes a local position here, so the other object's world position is first brought
    // into this object's parent space.
    return parent ? parent->transform().inverseTransformPoint(world) : world;
}

void PositionTween::apply(float t) {
    glm::vec3 a = resolve(fromObject, from);
    glm::vec3 b = resolve(toObject, to);
    glm::vec3 p = a + (b - a) * t;
    if (onUiRect) {
        UiRect* rect = object().getComponent<UiRect>();
        if (!rect) {
            // Logged once per tween, since apply runs every frame.
            if (!toldNoRect_) logError("position tween on " + object().path() + " moves a UiRect, but there is none");
            toldNoRect_ = true;
            return;
        }
        rect->anchoredPosition = {p.x, p.y};
    } else if (space == TweenSpace::World) {
        transform().setPosition(p);
    } else {
        transform().setLocalPosition(p);
    }
}

// --- RotationTween ---

void RotationTween::describe(Describer& d) {
    MALLDAY_FIELDS(d, from, to, space);
    describeTiming(d);
}

void RotationTween::setFrom(glm::vec3 value) {
    from = value;
    startChanged();
}

void RotationTween::apply(float t) {
    // The angles are blended before the quaternion is built; as quaternions, 0 and 360 degrees are
    // the same rotation and nothing would turn.
    glm::quat r = quatFromEulerDegrees(from + (to - from) * t);
    if (space == TweenSpace::World) transform().setRotation(r);
    else transform().setLocalRotation(r);
}

}  // namespace platform
