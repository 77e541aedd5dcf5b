// The physics world of one scene: the Bullet objects behind its colliders, bodies, joints and
// vehicles, kept in step with the scene objects. Platform-internal (includes Bullet).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/contacts.h"
#include "platform/physics/record_pool.h"
#include "platform/physics/records.h"
#include "platform/physics/vehicle_controller.h"

namespace platform {
class Scene;
class SceneObject;
class Rigidbody;
class Joint;
class PhysicsSystem;
class Transform;
}  // namespace platform

namespace platform::detail {

// Whether `object` stops a mover or a wheel of `self` on `layer`: solid, not its own, layers meet.
bool blocksMotion(const btCollisionObject* object, const SceneObject* self, int layer);

struct JointRecord {
    RecordHandle<JointRecord> handle;  // its slot in the pool
    Joint* component = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;  // nullptr: the world
};

struct VehicleRecord {
    RecordHandle<VehicleRecord> handle;  // its slot in the pool
    VehicleController* component = nullptr;
    PhysicsWorld* world = nullptr;
    BodyRecord* chassis = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<VehicleController::WheelCommand> commands;
    std::vector<char> onGround;  // per wheel, from the last step's rays
};

// The colliders, in any world, on `object` itself; nullptr when it has none.
const std::vector<ColliderRecord*>* collidersOn(const SceneObject& object);

// A fingerprint of the changes to the local placements from `object` up to its root (reparenting
// counts): equal stamps mean the world pose and scale are unchanged, found without any matrix work.
std::uint64_t poseStamp(const SceneObject& object);

// The frame of a body in Bullet: the object's pose moved to the centre of mass.
inline Pose bodyFrame(const Pose& objectPose, glm::vec3 centreOfMass) {
    return objectPose * Pose{centreOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}
inline Pose objectFrame(const Pose& bodyPose, glm::vec3 centreOfMass) {
    return bodyPose * Pose{-centreOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

class PhysicsWorld {
public:
    PhysicsWorld(Scene* scene, PhysicsSystem& system);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    glm::vec3 gravity() const;

    // Components join when enabled and leave when disabled; the world places them in prepare().
    void add(Collider& collider);
    // `tell` false: no leave callbacks (the collider's own destruction, a scene being torn down).
    void remove(Collider& collider, bool tell = true);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Joint& joint);
    void remove(Joint& joint);
    void add(VehicleController& vehicle);
    void remove(VehicleController& vehicle);

    // Carries out what joined or left since the last call: cheap when nothing did. Casts call it.
    void prepare();
    // One fixed step of `dt` seconds, then the trigger and collision callbacks.
    void step(float dt);

    // Components whose objects now live in another scene (surviving a load), to move over.
    std::vector<Component*> strangers() const;

    // Rebuilds a collider's shape and pose at once if they changed (the mover before a move).
    void refresh(ColliderRecord& record);
    // The collider's fields changed (or its object moved, `fields` false): looked at before the
    // next step.
    void noteChanged(ColliderRecord& record, bool fields = true);
    // Places a standalone item at `shapePose` (world pose of the shape).
    void placeStandalone(ColliderRecord& record, const Pose& shapePose);
    // Wakes sleeping bodies near `object` (something they rest on moved or went away).
    void wakeAround(const btCollisionObject& object);

    ColliderBounds boundsOf(const ColliderRecord& record) const;
    // The collider a Bullet hit refers to: a standalone item's, or a compound's child by index.
    static ColliderRecord* colliderOf(const Item& item, int childIndex);

    static ColliderRecord* record(const Collider& c);
    static BodyRecord* record(const Rigidbody& b);

    // Whether two items may touch: owners, layers.
    static bool itemsMeet(const Item& a, const Item& b);

    const std::vector<BodyRecord*>& bodies() const { return bodies_; }
    const std::vector<ColliderRecord*>& colliders() const { return colliders_; }

private:
    void place(ColliderRecord& record);
    void unplace(ColliderRecord& record);
    void buildShape(ColliderRecord& record);
    Pose shapePose(const ColliderRecord& record) const;
    void rebuildCompound(BodyRecord& body);
    void placeBody(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void addBodyToWorld(BodyRecord& body);
    void removeBodyFromWorld(BodyRecord& body);
    void buildJoint(JointRecord& joint);
    void unbuildJoints(BodyRecord* body);
    void buildVehicle(VehicleRecord& vehicle);
    void unbuildVehicles(BodyRecord* body);
    void resolveAttachments(bool all);
    void sortBodies();

    void syncBeforeStep(float dt);
    void syncCollidersBeforeStep();
    // Colliders on and under the watched transforms moved since the last call, in any world.
    static void noteMovedTransforms(std::vector<Transform*>& moved);
    void writeBackAfterStep();
    void vehiclesBeforeStep(float dt);
    void vehiclesAfterStep(float dt);
    // Hands this step's touching points to the contact tracker, which tells the callbacks.
    void reportContacts();

    Scene* scene_;
    PhysicsSystem& system_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;    // one per island, or a pool of them (threads)
    std::unique_ptr<btConstraintSolver> solverMt_;  // threads: one solver sharing out a large island
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    // In the pools, released when they leave.
    std::vector<ColliderRecord*> colliders_;
    std::vector<BodyRecord*> bodies_;  // sorted parents first
    std::vector<JointRecord*> joints_;
    std::vector<VehicleRecord*> vehicles_;
    std::vector<ColliderRecord*> unplaced_;                   // joined since the last prepare()
    std::vector<ColliderRecord*> changed_;                    // to look at before the next step
    std::vector<ColliderRecord*> refreshing_;                 // scratch for syncCollidersBeforeStep
    std::vector<Transform*> moved_;                           // scratch for syncCollidersBeforeStep
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // replaced shapes, freed after use
    std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes_;
    bool dirty_ = false;
    bool attachmentsDirty_ = false;  // a body or mover came or went: every collider looks again
    bool bodiesUnsorted_ = false;
    std::vector<char> fresh_;  // scratch for writeBackAfterStep
    ContactTracker contacts_;
};

// Made beside their components (joints.cpp, vehicle_controller.cpp).
std::unique_ptr<btTypedConstraint> makeConstraint(Joint& joint, btRigidBody& a, const Pose& frameInA, btRigidBody* b,
                                                  const Pose& frameInB);
bool buildRaycastVehicle(PhysicsWorld& world, VehicleRecord& vehicle);
void vehicleBeforeStep(VehicleRecord& vehicle, float dt);
void vehicleAfterStep(VehicleRecord& vehicle, float dt);

// The world a component's object belongs to, made on first use; nullptr (logged once) without an
// installed physics system.
PhysicsWorld* worldOf(Component& component);

}  // namespace platform::detail
