// The physics facility: rigid bodies, colliders and trigger volumes, joints, layers, casts, the
// capsule character mover, and the car and motorbike controllers (their follow camera is in
// platform/cameras).
//
//   installPhysics(engine);                          // once, before scenes are built
//   SceneObject* box = scene.createObject("Box");
//   box->addComponent<BoxCollider>()->size = {1, 1, 1};
//   box->addComponent<Rigidbody>()->mass = 5;
//   RaycastHit hit;
//   if (Physics::raycast(eye, forward, hit, 20.0f, layerMask({"Default"}))) use(hit.object);
//
// Callbacks. After each physics step the world compares this step's sorted sets of touching pairs
// with the last step's, and tells the components of both objects (each collider's object and, when
// the collider is part of a body on a parent, the body's object too):
// - onTriggerEnter(other) once when a trigger volume and another collider start to overlap, and
//   onTriggerLeave(other) when they part. When a side is deactivated, disabled or destroyed, the
//   leave is told at that moment, while both objects still exist, to both sides (the side going
//   away may already have disabled components).
// - onCollision(contact) once when two solid colliders start to touch; whether a body still
//   touches something is Rigidbody::isTouching().
// A trigger pair needs a moving side: a Rigidbody (kinematic or not) or a CharacterMover, on the
// collider's object or above it. Two static colliders never meet. Colliders on the same body, or
// under the same character mover, never meet each other. Layer pairs switched off with
// setLayerCollision() neither collide nor meet in triggers.
//
// Casts look at the world as the last step left it (plus colliders added since), across every
// loaded scene. How to use it all: docs/physics.md.
#pragma once

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/car_controller.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/colliders.h"
#include "platform/physics/joints.h"
#include "platform/physics/layers.h"
#include "platform/physics/motorbike_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_axis_input.h"

namespace platform {

class SceneObject;
class ComponentTypes;

// Registers the physics components (bodies, colliders, the mover, joints, vehicles) so scene
// files can name them.
void registerPhysicsComponents(ComponentTypes& types);

// One touch between two solid colliders, as told to one of the two sides.
struct Contact {
    SceneObject* other = nullptr;  // the object of the other collider
    Collider* otherCollider = nullptr;
    Collider* thisCollider = nullptr;    // this side's collider (maybe on a child of the body)
    glm::vec3 point{0.0f};               // world point of the touch
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing from the other side towards this one
    glm::vec3 relativeVelocity{0.0f};    // the other side's velocity minus this side's, before the step
    glm::vec3 impulse{0.0f};             // total impulse on this side in the step, newton seconds
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, unit
    float distance = 0.0f;   // from the cast's origin along its direction
    Collider* collider = nullptr;
    SceneObject* object = nullptr;   // the collider's object
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

// Whether casts and overlaps report trigger volumes.
enum class TriggerHits { Include, Ignore };

class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The closest hit along the ray within maxDistance. `direction` need not be unit length.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                        LayerMask mask = kDefaultCastLayers, TriggerHits triggers = TriggerHits::Include);
    // Every collider the ray crosses, nearest first.
    static std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                              LayerMask mask = kDefaultCastLayers,
                                              TriggerHits triggers = TriggerHits::Include);
    // The same through the world as the last step left it: colliders added or reshaped since are
    // not in it yet. It never brings the world up to date, so an onlooker casting after a frame
    // leaves the next step exactly as it would have been.
    static std::vector<RaycastHit> raycastAllAsStepped(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                       LayerMask mask, TriggerHits triggers);
    // A sphere of `radius` swept from `origin`; the hit's distance is how far the sphere travelled.
    // Colliders the sphere already overlaps at the start are not reported.
    static bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = kUnlimited, LayerMask mask = kDefaultCastLayers,
                           TriggerHits triggers = TriggerHits::Include);
    // Colliders overlapping the sphere, each once.
    static std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers,
                                                TriggerHits triggers = TriggerHits::Include);

    static glm::vec3 gravity();
    static void setGravity(glm::vec3 gravity);
};

}  // namespace platform
