// Sliders: clamping and rounding the value, following the pointer, showing the fill.
#include "platform/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace platform {

// Keeps a slider's value within its ends and in step with the pointer and the fill image. Pointer
// events become a fraction of the widget's width and then a value for setValue, which settles it,
// updates the fill and raises onValueChanged.
void UiSlider::describe(Describer& d) {
    MALLDAY_FIELDS(d, minValue, maxValue, wholeNumbers, step, interactable, fill);
    // keyed without the private member's trailing underscore
    d.field("value", value_);
    d.operation("SetValue", [this](float v) { setValue(v); });
    d.operation("StepBy", [this](int steps) { stepBy(steps); });
}

float UiSlider::settle(float v) const {
    // The ends may be given in reverse, while std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float UiSlider::normalizedValue() const {
    const float span = maxValue - minValue;
    // Reversed ends work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void UiSlider::setValueQuietly(float v) {
    if (!std::isfinite(v)) return;
    value_ = settle(v);
    show();
}

void UiSlider::setValue(float v) {
    if (!std::isfinite(v)) return;
    const float before = value_;
    setValueQuietly(v);
    // Compared after settling: with whole numbers, moving from 3 to 3.2 stays at 3 and raises
    // nothing.
    if (value_ != before) onValueChanged.raise(*this);
}

void UiSlider::show() {
    if (fill) fill->setFillAmount(normalizedValue());
}

void UiSlider::followPointer(const PointerEvent& event) {
    if (!interactable) return;
    auto* rect = object().getComponent<UiRect>();
    glm::vec2 local;
    if (!rect || rect->size().x <= 0.0f || !rect->screenToLocal(event.position, local)) return;
    const float along = std::clamp((local.x - rect->rectMin().x) / rect->size().x, 0.0f, 1.0f);
    setValue(minValue + along * (maxValue - minValue));
}

}  // namespace platform
