// The UI's component types, registered for scene files.
#include "platform/ui/ui.h"

#include "platform/io/io.h"

namespace platform {

void registerUiComponents(ComponentTypes& types) {
    types.registerType<Canvas>();
    types.registerType<UiRect>();
    types.registerType<UiImage>();
    types.registerType<UiText>();
    types.registerType<UiButton>();
    types.registerType<UiSlider>();
    types.registerType<PositionTween>();
    types.registerType<RotationTween>();
}

}  // namespace platform
