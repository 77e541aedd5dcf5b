// Image widget fields and the fill amount's bounds.
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace platform {

void UiImage::describe(Describer& d) {
    MALLDAY_FIELDS(d, sprite, overrideSprite, color, fillMethod);
    // keyed without the private member's trailing underscore
    d.field("fillAmount", fillAmount_);
    MALLDAY_FIELDS(d, fillOrigin, fillClockwise, raycastTarget);
    d.operation("SetFillAmount", this, &UiImage::setFillAmount);
}

float UiImage::fillAmount() const { return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f); }

void UiImage::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
