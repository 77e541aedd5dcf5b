// Text widget fields.
#include "platform/ui/ui_text.h"

namespace platform {

// Lists the text widget's fields for the describer and offers SetText as an operation.
void UiText::describe(Describer& d) {
    MALLDAY_FIELDS(d, text, fontSize, color, alignment, bold, raycastTarget);
    d.operation("SetText", [this](std::string value) { setText(std::move(value)); });
}

}  // namespace platform
