// Text widget fields.
#include "platform/ui/ui_text.h"

namespace platform {

void UiText::describe(Describer& d) {
    d.field("text", text);
    d.field("fontSize", fontSize);
    d.field("color", color);
    d.field("alignment", alignment);
    d.field("bold", bold);
    d.field("raycastTarget", raycastTarget);
    d.operation("SetText", [this](std::string value) { setText(std::move(value)); });
}

}  // namespace platform
