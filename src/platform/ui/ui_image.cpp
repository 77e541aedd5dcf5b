// Image widget fields and the fill amount's bounds.
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace platform {

void UiImage::describe(Describer& d) {
    d.field("sprite", sprite);
    d.field("overrideSprite", overrideSprite);
    d.field("color", color);
    d.field("fillMethod", fillMethod);
    d.field("fillAmount", fillAmount_);
    d.field("fillOrigin", fillOrigin);
    d.field("fillClockwise", fillClockwise);
    d.field("raycastTarget", raycastTarget);
    d.operation("SetFillAmount", [this](float amount) { setFillAmount(amount); });
}

float UiImage::fillAmount() const { return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f); }

void UiImage::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
