// The UI's component types, listed for the scene loader.
#include "platform/ui/ui.h"

namespace platform {
namespace {
template <class T>
ComponentType typeOf() {
    return {T::TypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }};
}
}  // namespace

std::vector<ComponentType> uiComponentTypes() {
    return {typeOf<Canvas>(),  typeOf<UiRect>(),        typeOf<UiImage>(),      typeOf<UiText>(),
            typeOf<UiButton>(), typeOf<PositionTween>(), typeOf<RotationTween>()};
}

}  // namespace platform
