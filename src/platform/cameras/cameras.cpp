// Registration of the camera rigs.
#include "platform/cameras/cameras.h"

#include "platform/io/io.h"

namespace platform {

void registerCameraComponents(ComponentTypes& types) { types.registerType<ThirdPersonOrbitCamera>(); }

}  // namespace platform
