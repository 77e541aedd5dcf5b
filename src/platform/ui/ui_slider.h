// A slider widget: a value between two ends, set by pressing or dragging along the widget and
// stepped from the keyboard or a pad while it holds the focus (UiSystem::moveFocus).
//
//   "components": [{"type": "UiSlider", "minValue": 0, "maxValue": 100, "wholeNumbers": true,
//                   "step": 5, "fill": "Fill"}]
//   slider->onValueChanged.subscribe(this, [this](UiSlider& s) { setVolume(s.value); });
#pragma once

#include "platform/events/events.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace platform {

class UiImage;

class UiSlider final : public Component, public PointerHandler {
    MALLDAY_COMPONENT(UiSlider)
public:
    void describe(Describer& d) override;
    void onEnable() override { show(); }

    float minValue = 0.0f;      // "minValue": the left end
    float maxValue = 1.0f;      // "maxValue": the right end
    bool wholeNumbers = false;  // "wholeNumbers": the value is rounded to whole numbers
    float step = 0.1f;          // "step": one key press or pad push moves the value this far
    bool interactable = true;   // "interactable": false ignores presses and steps
    Ref<UiImage> fill;          // "fill": an image whose fill amount shows where the value stands

    float value() const { return value_; }
    float normalizedValue() const;  // 0 at minValue, 1 at maxValue
    // Clamps and rounds `v`, shows it and, when it changed, tells the listeners. A non-number is
    // ignored.
    void setValue(float v);
    // The same without telling anyone (a screen showing a stored value).
    void setValueQuietly(float v);
    void stepBy(int steps) { setValue(value_ + float(steps) * step); }

    // Listeners hear every change the player makes, with the slider.
    StaticEvent<UiSlider&> onValueChanged;

    void onPointerDown(const PointerEvent& event) override { followPointer(event); }
    void onPointerDrag(const PointerEvent& event) override { followPointer(event); }

private:
    float settle(float v) const;
    void show();
    void followPointer(const PointerEvent& event);

    float value_ = 0.0f;  // "value"
};

}  // namespace platform
