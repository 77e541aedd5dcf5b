// A text widget: one string drawn inside the widget's rectangle.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/painter.h"

namespace platform {

class UiText final : public Component {
    MALLDAY_COMPONENT(UiText)
public:
    void describe(Describer& d) override;

    std::string text;                                       // "text"
    float fontSize = 24.0f;                                 // "fontSize": canvas units, scaled with the canvas
    UiColor color{1.0f};                                    // "color"
    TextAlignment alignment = TextAlignment::MiddleCenter;  // "alignment"
    bool bold = false;                                      // "bold"
    bool raycastTarget = false;                             // "raycastTarget": labels let presses through unless told

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace platform
