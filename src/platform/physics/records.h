// What the physics world keeps for each collider and body: the Bullet objects behind a
// component and where they sit. Shared by the world and the contact tracker. Platform-internal
// (includes Bullet).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/record_pool.h"

namespace platform {
class SceneObject;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

class PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;

enum class ItemKind { Static, Trigger, Body, Mover };

// Broadphase groups: static things never pair with each other, a trigger volume needs a moving side.
enum Group : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,  // kinematic bodies and character movers
    kStaticTriggerGroup = 8,
    kMovingTriggerGroup = 16,
    kEveryGroup = 31,
};

// What a Bullet collision object's user pointer leads to.
struct Item {
    ItemKind kind = ItemKind::Static;
    ColliderRecord* collider = nullptr;  // standalone colliders: static, trigger, mover
    BodyRecord* body = nullptr;          // bodies, and triggers riding on one
    SceneObject* owner = nullptr;        // items with the same owner never meet
    SceneObject* layerObject = nullptr;  // whose layer the item is on
    bool trigger = false;
};

inline Item* itemOf(const btCollisionObject* object) {
    return object ? static_cast<Item*>(object->getUserPointer()) : nullptr;
}

struct ColliderRecord {
    RecordHandle<ColliderRecord> handle;  // its slot in the pool
    Collider* component = nullptr;
    PhysicsWorld* world = nullptr;
    std::uint64_t id = 0;  // orders touching pairs
    bool mover = false;
    bool placed = false;
    // The shape as built, and what it was built from.
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // Where it sits: part of a body's compound, or a standalone object.
    BodyRecord* body = nullptr;
    int childIndex = -1;
    Pose localPose;  // in the body's frame, for a compound child
    std::unique_ptr<btCollisionObject> object;
    Item item;
    Pose lastPose;                // the shape's world pose as last given to the standalone object
    std::uint64_t lastStamp = 0;  // poseStamp() when last looked at: unchanged means unmoved
    PhysicsMaterial material;
    bool trigger = false;
    bool queued = false;         // on the world's list of colliders to look at before the next step
    bool fieldsChanged = false;  // queued for its fields, not only for a move
};

struct BodySettings {
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    glm::vec3 linearFactor{1.0f};
    glm::vec3 angularFactor{1.0f};
    glm::vec3 centreOfMass{0.0f};
    glm::vec3 worldGravity{0.0f};
    bool operator==(const BodySettings&) const = default;
};

struct BodyRecord {
    RecordHandle<BodyRecord> handle;  // its slot in the pool
    Rigidbody* component = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders;  // compound children, in child order
    Item item;
    BodySettings applied;
    bool inWorld = false;
    bool settingsApplied = false;
    bool shapeDirty = true;
    Pose lastPose;                // the object's world pose as the world last wrote or read it
    std::uint64_t lastStamp = 0;  // poseStamp() with lastPose: unchanged means nobody moved the object
    glm::vec3 syncedVelocity{0.0f};
    glm::vec3 syncedAngularVelocity{0.0f};
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    glm::vec3 velocityBeforeStep{0.0f};
    int depth = 0;
    int touching = 0;
};

}  // namespace platform::detail
