// CharacterMover: the capsule character-motion component. It moves its object by collide-and-slide,
// climbs steps up to stepOffset, will not walk up slopes steeper than slopeLimit, and reports
// whether it stands on ground.
//
// The capsule is always upright. Other bodies collide with it and trigger volumes see it; it does
// not push rigid bodies, it stops at them. It takes no gravity of its own except in groundMove().
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/colliders.h"

namespace platform {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) { return (int(set) & int(flag)) != 0; }

class CharacterMover final : public Collider {
    MALLDAY_COMPONENT(CharacterMover)
public:
    // `centre` (inherited) places the capsule in the object's local space.
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }  // end to end, caps included
    void setHeight(float height);
    float stepOffset = 0.3f;       // tallest step climbed without jumping, metres
    float slopeLimit = 45.0f;      // steepest walkable slope, degrees
    float skinWidth = 0.08f;       // gap kept from surfaces, metres [Limit: > 0]
    float minMoveDistance = 0.0f;  // moves shorter than this are skipped

    void describe(Describer& d) override;
    detail::ShapeDesc shapeDesc() const override;

    // Moves by `displacement` (world metres) with collisions, without gravity.
    CollisionFlags move(glm::vec3 displacement);
    // Moves for one physics step at `velocity` (metres per second); the vertical part is ignored and
    // gravity is added instead, falling faster the longer the capsule is off the ground. Returns
    // isGrounded(). Meant for onPhysicsStep: one call covers one physics step.
    bool groundMove(glm::vec3 velocity);

    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last move over one physics step.
    glm::vec3 velocity() const { return velocity_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;  // metres per second downwards, ground move only
    bool warnedOutOfWorld_ = false;
};

}  // namespace platform
