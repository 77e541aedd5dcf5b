// The capsule mover: penetration recovery, then an up pass (step offset), a side pass with
// collide-and-slide and a down pass, each made of Bullet convex sweeps of the capsule.
#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/capsule_sweep.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"

namespace platform {
namespace {

using detail::Item;
using detail::itemOf;
using detail::toBt;
using detail::toGlm;

constexpr int kPasses = 4;               // slides per pass before giving up on the rest
constexpr float kGroundProbe = 0.02f;    // ground this close below still counts as standing on it
constexpr float kStepTolerance = 0.01f;  // a riser this much above the step offset still counts
constexpr float kFaceProbe = 0.06f;      // beyond the rounding of a shape's edge (its margin)
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool blocks(const btCollisionObject* object, const SceneObject* self, int layer) {
    return detail::blocksMotion(object, self, layer);
}

struct Sweep {
    bool hit = false;
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const SceneObject* self, int layer)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), self_(self), layer_(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<btCollisionObject*>(proxy->m_clientObject), self_, layer_);
    }

private:
    const SceneObject* self_;
    int layer_;
};

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const SceneObject* self, int layer)
        : ClosestRayResultCallback(from, to), self_(self), layer_(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<btCollisionObject*>(proxy->m_clientObject), self_, layer_);
    }

private:
    const SceneObject* self_;
    int layer_;
};

class PushOut final : public btCollisionWorld::ContactResultCallback {
public:
    PushOut(const btCollisionObject* me, const SceneObject* self, int layer) : me_(me), self_(self), layer_(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<btCollisionObject*>(proxy->m_clientObject), self_, layer_);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -float(p.getDistance());
        if (depth <= 0.0f) return 0;
        // The normal points from the second object towards the first.
        glm::vec3 normal = toGlm(p.m_normalWorldOnB);
        if (a->getCollisionObject() != me_) normal = -normal;
        glm::vec3 push = normal * depth;
        if (glm::dot(push, push) > glm::dot(deepest, deepest)) deepest = push;
        return 0;
    }
    glm::vec3 deepest{0.0f};

private:
    const btCollisionObject* me_;
    const SceneObject* self_;
    int layer_;
};

struct Mover {
    detail::PhysicsWorld& world;
    detail::ColliderRecord& record;
    const btCapsuleShape& shape;
    const SceneObject* self;
    int layer;
    float skin;
    float cosSlope;
    float stepOffset;
    float halfHeight;  // capsule centre to its lowest point
    const detail::NearbyObjects* nearby = nullptr;  // what the move can reach, gathered once

    Sweep sweep(glm::vec3 from, glm::vec3 direction, float distance) const {
        Sweep out;
        if (distance <= 0.0f) return out;
        SweepCallback callback(self, layer);
        detail::sweepCapsule(world.dynamics(), shape, toBt(from), toBt(from + direction * distance), callback,
                             nearby);
        if (!callback.hasHit()) return out;
        out.hit = true;
        out.distance = float(callback.m_closestHitFraction) * distance;
        out.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
        out.point = toGlm(callback.m_hitPointWorld);
        return out;
    }

    // A step's edge touches the capsule at a slant; it is ground when it is no higher than the
    // step offset above where the move began, and the surface just past the touch, away from the
    // capsule, is walkable (the top of a step, not a steep slope).
    bool walkableUnder(const Sweep& hit, glm::vec3 capsuleCentre, float startBottom) const {
        // The capsule hovers a skin's width above the ground it started on.
        const bool withinStep = hit.point.y - (startBottom - skin) <= stepOffset + kStepTolerance;
        // The rounded foot meets a riser's edge with a gentle normal: higher than a step, only a
        // real slope face carries the capsule, or it would ride up any riser a little each move.
        if (hit.normal.y >= cosSlope) return withinStep || slopeFace(hit);
        if (!withinStep) return false;
        glm::vec3 outward = hit.point - capsuleCentre;
        outward.y = 0.0f;
        if (glm::length(outward) > 1e-4f) outward = glm::normalize(outward) * 0.01f;
        glm::vec3 from = hit.point + outward + kUp * 0.05f;
        glm::vec3 to = from - kUp * 0.1f;
        RayCallback ray(toBt(from), toBt(to), self, layer);
        world.dynamics().rayTest(toBt(from), toBt(to), ray);
        return ray.hasHit() && glm::normalize(toGlm(ray.m_hitNormalWorld)).y >= cosSlope;
    }

    // Whether the capsule met a face (a slope it may slide up) rather than an edge or corner,
    // which would only look like a slope from the contact. Shapes' collision margins round their
    // edges, so a ray at the touch itself agrees with the contact there too: the surface a little
    // up and a little down the slope from the touch must have the contact's normal as well.
    bool slopeFace(const Sweep& hit) const {
        if (hit.normal.y < cosSlope) return false;
        glm::vec3 along = glm::cross(kUp, hit.normal);
        if (glm::length(along) < 1e-4f) return true;  // level ground
        glm::vec3 downhill = glm::normalize(glm::cross(along, hit.normal));
        for (float offset : {-kFaceProbe, kFaceProbe}) {
            glm::vec3 at = hit.point + downhill * offset;
            glm::vec3 from = at + hit.normal * 0.05f;
            glm::vec3 to = at - hit.normal * 0.1f;
            RayCallback ray(toBt(from), toBt(to), self, layer);
            world.dynamics().rayTest(toBt(from), toBt(to), ray);
            if (!ray.hasHit() || glm::dot(glm::normalize(toGlm(ray.m_hitNormalWorld)), hit.normal) <= 0.98f)
                return false;
        }
        return true;
    }

    // Backs off so the capsule keeps `skin` from the surface, also when meeting it at a slant.
    float travel(const Sweep& hit, glm::vec3 direction, float wanted) const {
        float facing = std::max(-glm::dot(direction, hit.normal), 0.2f);
        return std::clamp(hit.distance - skin / facing, 0.0f, wanted);
    }

    void recover(glm::vec3& pos) const {
        for (int i = 0; i < kPasses; ++i) {
            // The capsule already stands where the last move left it; later passes place it anew.
            if (i > 0 || pos != record.lastPose.position) world.placeStandalone(record, {pos, glm::quat(1, 0, 0, 0)});
            PushOut push(record.object.get(), self, layer);
            detail::contactTest(world.dynamics(), *record.object, push, nearby);
            if (glm::length(push.deepest) < 1e-5f) return;
            pos += push.deepest * 1.01f;
        }
    }

    struct Result {
        glm::vec3 pos{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool landedSteep = false;
    };

    Result attempt(glm::vec3 pos, glm::vec3 d, bool mayStep) const {
        Result out;
        out.pos = pos;
        glm::vec3 side(d.x, 0.0f, d.z);
        float sideLength = glm::length(side);
        float rise = std::max(d.y, 0.0f);
        float stepUp = mayStep && sideLength > 1e-6f && d.y <= 0.0f ? stepOffset : 0.0f;

        // Up: the rise asked for, plus the step offset so low steps pass under the capsule.
        float lifted = 0.0f;
        if (rise + stepUp > 0.0f) {
            Sweep hit = sweep(out.pos, kUp, rise + stepUp + skin);
            float moved = hit.hit ? travel(hit, kUp, rise + stepUp) : rise + stepUp;
            out.pos += kUp * moved;
            if (hit.hit && moved < rise - 1e-5f) out.flags = out.flags | CollisionFlags::Above;
            lifted = d.y > 0.0f ? 0.0f : moved;
        }

        // Side: slide along what is met. Walkable faces may lift the capsule; walls, steep slopes
        // and edges (steps are climbed by the lift above, not here) only turn it sideways.
        glm::vec3 remaining = side;
        for (int i = 0; i < kPasses && glm::length(remaining) > 1e-6f; ++i) {
            float distance = glm::length(remaining);
            glm::vec3 direction = remaining / distance;
            Sweep hit = sweep(out.pos, direction, distance + skin);
            if (!hit.hit) {
                out.pos += remaining;
                break;
            }
            float moved = travel(hit, direction, distance);
            out.pos += direction * moved;
            glm::vec3 n = hit.normal;
            if (!slopeFace(hit)) {
                n.y = 0.0f;
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
                out.flags = out.flags | CollisionFlags::Sides;
            }
            glm::vec3 rest = direction * (distance - moved);
            rest -= n * glm::dot(rest, n);
            if (glm::dot(rest, side) <= 0.0f) break;  // never turned back against the wish
            remaining = rest;
        }

        // Down: the fall asked for plus the lift given back; steep ground slides the capsule off.
        float wanted = std::max(-d.y, 0.0f) + lifted;
        glm::vec3 direction = -kUp;
        for (int i = 0; i < kPasses; ++i) {
            if (i > 0 && wanted <= 1e-6f) break;
            Sweep hit = sweep(out.pos, direction, wanted + skin + (i == 0 ? kGroundProbe : 0.0f));
            if (!hit.hit) {
                out.pos += direction * wanted;
                break;
            }
            float moved = travel(hit, direction, wanted);
            out.pos += direction * moved;
            if (walkableUnder(hit, out.pos, pos.y - halfHeight)) {
                out.flags = out.flags | CollisionFlags::Below;
                break;
            }
            out.flags = out.flags | CollisionFlags::Sides;
            out.landedSteep = true;
            glm::vec3 rest = direction * (wanted - moved);
            rest -= hit.normal * glm::dot(rest, hit.normal);
            rest.y = std::min(rest.y, 0.0f);
            wanted = glm::length(rest);
            if (wanted < 1e-6f) break;
            direction = rest / wanted;
        }
        out.landedSteep = out.landedSteep && !hasFlag(out.flags, CollisionFlags::Below) && lifted > 0.0f;
        return out;
    }
};

}  // namespace

void CharacterMover::describe(Describer& d) {
    Collider::describe(d);
    d.field("radius", radius_);
    d.field("height", height_);
    MALLDAY_FIELDS(d, stepOffset, slopeLimit, skinWidth, minMoveDistance);
}

void CharacterMover::setRadius(float radius) {
    radius_ = radius;
    markChanged();
}

void CharacterMover::setHeight(float height) {
    height_ = height;
    markChanged();
}

detail::ShapeDesc CharacterMover::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Capsule;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = 1;
    return desc;
}

CollisionFlags CharacterMover::move(glm::vec3 displacement) {
    detail::ColliderRecord* r = detail::PhysicsWorld::record(*this);
    if (!r) {
        if (!warnedOutOfWorld_) {
            warnedOutOfWorld_ = true;
            logError(object().path() +
                     " (CharacterMover): move() while not in a physics world (disabled, inactive or "
                     "physics not installed); nothing moves");
        }
        return CollisionFlags::None;
    }
    if (!std::isfinite(displacement.x + displacement.y + displacement.z)) {
        logError(object().path() + " (CharacterMover): move() given a displacement that is not finite; ignored");
        return flags_;
    }
    detail::PhysicsWorld& world = *r->world;
    world.prepare();
    world.refresh(*r);  // the capsule's size and centre as they are now
    if (!r->object) return flags_;

    Mover mover{world,
                *r,
                *static_cast<const btCapsuleShape*>(r->shape.get()),
                &object(),
                object().layer(),
                std::max(skinWidth, 0.001f),
                std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))),
                std::max(stepOffset, 0.0f),
                float(static_cast<const btCapsuleShape*>(r->shape.get())->getHalfHeight() +
                      static_cast<const btCapsuleShape*>(r->shape.get())->getRadius())};
    glm::vec3 start = r->lastPose.position;
    glm::vec3 pos = start;
    // One walk of the broadphase for the whole move: the box the capsule can reach from where it
    // stands, pushed out of what it overlaps (by up to its radius), lifted by the step offset,
    // along the slides and back down, each sweep's skin and the ground probe included. A test
    // reaching past it walks the broadphase itself.
    static thread_local detail::NearbyObjects nearby;
    const bool moving = glm::length(displacement) >= minMoveDistance;
    const float reach = (moving ? 3.0f * glm::length(displacement) + 2.0f * mover.stepOffset : 0.0f) +
                        2.0f * mover.skin + kGroundProbe + float(mover.shape.getRadius()) + 0.01f;
    btTransform at(btQuaternion::getIdentity(), toBt(pos));
    btVector3 lo, hi;
    mover.shape.getAabb(at, lo, hi);
    nearby.gather(world.dynamics(), lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach));
    mover.nearby = &nearby;
    mover.recover(pos);
    Mover::Result result{pos, CollisionFlags::None, false};
    if (moving) {
        result = mover.attempt(pos, displacement, isGrounded());
        // A step that ends on steep ground was no step: walk as if there were no step offset.
        if (result.landedSteep) result = mover.attempt(pos, displacement, false);
    }
    glm::vec3 delta = result.pos - start;
    object().transform().translate(delta);
    world.placeStandalone(*r, {result.pos, glm::quat(1, 0, 0, 0)});
    flags_ = result.flags;
    velocity_ = delta / float(Clock::kPhysicsStep);
    return flags_;
}

bool CharacterMover::groundMove(glm::vec3 v) {
    float dt = float(Clock::kPhysicsStep);
    float gravity = -Physics::gravity().y;
    // Falling speeds up while off the ground and starts again from rest on it.
    if (isGrounded()) fallSpeed_ = 0.0f;
    fallSpeed_ += gravity * dt;
    move(glm::vec3(v.x * dt, -fallSpeed_ * dt, v.z * dt));
    if (isGrounded()) fallSpeed_ = 0.0f;
    return isGrounded();
}

}  // namespace platform
