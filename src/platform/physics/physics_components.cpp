// The physics facility's component types, registered for scene files.
#include "platform/io/io.h"
#include "platform/physics/physics.h"

namespace platform {

// Hands the component types to the registry one call each, so a new physics component needs its
// own line here before scene files can name it. The base VehicleController is not listed, while
// MotorbikeController, built on it, is.
void registerPhysicsComponents(ComponentTypes& types) {
    types.registerType<Rigidbody>();
    types.registerType<BoxCollider>();
    types.registerType<SphereCollider>();
    types.registerType<CapsuleCollider>();
    types.registerType<MeshCollider>();
    types.registerType<CharacterMover>();
    types.registerType<HingeJoint>();
    types.registerType<CharacterJoint>();
    types.registerType<FixedJoint>();
    types.registerType<CarController>();
    types.registerType<MotorbikeController>();
    types.registerType<VehicleAxisInput>();
}

}  // namespace platform
