// An image widget: a sprite drawn over the widget's rectangle, tinted, optionally partly filled.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/painter.h"

namespace platform {

class UiImage final : public Component {
    MALLDAY_COMPONENT(UiImage)
public:
    void describe(Describer& d) override;

    std::string sprite;                        // "sprite": a name from sprites.h; empty draws a plain rectangle
    std::string overrideSprite;                // "overrideSprite": shown in place of `sprite` while not empty
    UiColor color{1.0f};                       // "color"
    FillMethod fillMethod = FillMethod::None;  // "fillMethod"
    int fillOrigin = 0;                        // "fillOrigin": see FillMethod
    bool fillClockwise = true;                 // "fillClockwise": radial fills only
    bool raycastTarget = true;                 // "raycastTarget": false lets presses through to what is below

    // Kept within 0..1 (not-a-number reads as 0), whatever was written.
    float fillAmount() const;
    void setFillAmount(float amount);  // "fillAmount"
    const std::string& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
