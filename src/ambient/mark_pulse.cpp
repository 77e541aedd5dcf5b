// The pulse: the object's scale across the ground follows a sine of unscaled time.
#include "ambient/mark_pulse.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

void MarkPulse::onWake() { baseScale_ = transform().localScale(); }

void MarkPulse::onAfterFrame() {
    const float k = 1.0f + amount * std::sin(float(platform::clock().unscaledTime()) * speed);
    transform().setLocalScale({baseScale_.x * k, baseScale_.y, baseScale_.z * k});
}

void MarkPulse::onDisable() { transform().setLocalScale(baseScale_); }

void MarkPulse::describe(platform::Describer& d) { MALLDAY_FIELDS(d, amount, speed); }
