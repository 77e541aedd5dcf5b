// The camera rigs' component types, registered for scene files.
#include "platform/cameras/cameras.h"
#include "platform/io/io.h"

namespace platform {

void registerCameraComponents(ComponentTypes& types) {
    types.registerType<MouseLookCamera>();
    types.registerType<VehicleFollowCamera>();
    types.registerType<ThirdPersonOrbitCamera>();
}

}  // namespace platform
