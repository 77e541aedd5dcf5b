// The render facility's component types, registered for scene files.
#include "platform/io/io.h"
#include "platform/render/render.h"

namespace platform {

void registerRenderComponents(ComponentTypes& types) {
    types.registerType<Camera>();
    types.registerType<MeshRenderer>();
    types.registerType<SceneLighting>();
}

}  // namespace platform
