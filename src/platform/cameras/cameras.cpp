// Registration of the camera rigs.
#include "platform/cameras/cameras.h"

#include "platform/io/io.h"

namespace platform {

void registerCameraComponents(ComponentTypes& types) {
    types.registerType<MouseLookCamera>();
    types.registerType<ThirdPersonOrbitCamera>();
    types.registerType<VehicleFollowCamera>();
}

}  // namespace platform
