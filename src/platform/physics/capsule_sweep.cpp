// The mover's capsule sweeps: a broadphase walk over the swept box, an exact sweep against upright boxes.
#include "platform/physics/capsule_sweep.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {
namespace {

// Bullet's sweeps stop this far from contact; the exact path does the same.
constexpr btScalar kTouch = btScalar(0.001);
constexpr int kMaxSteps = 32;
constexpr btScalar kShortSweep = btScalar(1.0);  // metres

// An upright capsule (a vertical segment of half length `half` around a moving centre, grown by
// `radius`) against a box's core (half extents `core`, in the box's frame, grown by its margin).
struct BoxCase {
    btVector3 core;
    btScalar half;
    btScalar radius;  // capsule radius plus the box's margin

    // Distance between the capsule's segment at centre `p` and the core box, with the direction
    // from box to capsule and the nearest point on the core box.
    btScalar distance(const btVector3& p, btVector3& normal, btVector3& onBox) const {
        btScalar x = std::clamp(p.x(), -core.x(), core.x());
        btScalar z = std::clamp(p.z(), -core.z(), core.z());
        btScalar low = p.y() - half, high = p.y() + half, y, gap;
        if (low > core.y()) {
            y = core.y();
            gap = low - core.y();
        } else if (high < -core.y()) {
            y = -core.y();
            gap = high + core.y();
        } else {
            // The segment's height range overlaps the box's: the middle of the overlap.
            y = (std::max(low, -core.y()) + std::min(high, core.y())) * btScalar(0.5);
            gap = 0;
        }
        onBox.setValue(x, y, z);
        btVector3 d(p.x() - x, gap, p.z() - z);
        btScalar length = d.length();
        normal = length > 0 ? d / length : btVector3(0, 0, 0);
        return length;
    }
};

enum class Outcome { Hit, Miss, Unsure };

// Conservative advancement on the exact distance, step for step as Bullet's continuous sweep does
// it with GJK: the same stopping distance, and no hit when not closing in (touching included).
Outcome sweepBox(const BoxCase& box, const btVector3& start, const btVector3& motion, btScalar& fraction,
                 btVector3& normal, btVector3& onBox) {
    btScalar lambda = 0;
    btScalar dist = box.distance(start, normal, onBox);
    if (dist <= btScalar(1e-6))
        return Outcome::Unsure;  // the segment is inside the core: Bullet's depth solver decides
    dist -= box.radius;
    if (-motion.dot(normal) <= SIMD_EPSILON) return Outcome::Miss;
    for (int i = 0; dist > kTouch; ++i) {
        if (i == kMaxSteps) return Outcome::Unsure;
        btScalar closing = -motion.dot(normal);
        if (closing <= SIMD_EPSILON) return Outcome::Miss;
        btScalar next = lambda + dist / closing;
        if (next > btScalar(1) || next <= lambda) return Outcome::Miss;
        lambda = next;
        dist = box.distance(start + motion * lambda, normal, onBox);
        if (dist <= btScalar(1e-6)) return Outcome::Unsure;
        dist -= box.radius;
    }
    fraction = lambda;
    return Outcome::Hit;
}

// Takes each object the broadphase walk finds, as Bullet's own sweep does.
class Sweeper final : public btBroadphaseRayCallback {
public:
    Sweeper(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
            btCollisionWorld::ClosestConvexResultCallback& callback)
        : capsule_(capsule), callback_(callback) {
        from_.setIdentity();
        from_.setOrigin(from);
        to_.setIdentity();
        to_.setOrigin(to);
    }

    // The ray Bullet's tree walk follows: the capsule centre's path.
    void aimRay() {
        btVector3 motion = to_.getOrigin() - from_.getOrigin();
        btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback_.needsCollision(object->getBroadphaseHandle())) return true;
        if (!exactBox(*object))
            btCollisionWorld::objectQuerySingle(&capsule_, from_, to_, object, object->getCollisionShape(),
                                                object->getWorldTransform(), callback_, 0);
        return true;
    }

private:
    // True when the exact path settled the object (hit or miss).
    bool exactBox(const btCollisionObject& object) {
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const btTransform& frame = object.getWorldTransform();
        const btMatrix3x3& basis = frame.getBasis();
        // Only boxes whose own up is the world's up: the capsule's segment then runs along the box's y.
        if (std::abs(basis[0][1]) > btScalar(1e-6) || std::abs(basis[2][1]) > btScalar(1e-6) || basis[1][1] <= 0)
            return false;
        const auto& box = *static_cast<const btBoxShape*>(shape);
        BoxCase c{box.getHalfExtentsWithoutMargin(), capsule_.getHalfHeight(), capsule_.getRadius() + box.getMargin()};
        btVector3 start = basis.transpose() * (from_.getOrigin() - frame.getOrigin());
        btVector3 motion = basis.transpose() * (to_.getOrigin() - from_.getOrigin());
        btScalar fraction = 0;
        btVector3 normal, onBox;
        switch (sweepBox(c, start, motion, fraction, normal, onBox)) {
            case Outcome::Unsure: return false;
            case Outcome::Miss: return true;
            case Outcome::Hit: break;
        }
        if (fraction < callback_.m_closestHitFraction) {
            btVector3 worldNormal = basis * normal;
            btVector3 point = frame * (onBox + normal * box.getMargin());
            btCollisionWorld::LocalConvexResult result(&object, nullptr, worldNormal, point, fraction);
            callback_.addSingleResult(result, true);
        }
        return true;
    }

    const btCapsuleShape& capsule_;
    btCollisionWorld::ClosestConvexResultCallback& callback_;
    btTransform from_, to_;
};

class Gatherer final : public btBroadphaseAabbCallback {
public:
    explicit Gatherer(std::vector<const btDbvtProxy*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btDbvtProxy*>(proxy));
        return true;
    }

private:
    std::vector<const btDbvtProxy*>& out_;
};

bool contains(const btDbvtVolume& outer, const btDbvtVolume& inner) {
    return outer.Mins().x() <= inner.Mins().x() && outer.Mins().y() <= inner.Mins().y() &&
           outer.Mins().z() <= inner.Mins().z() && outer.Maxs().x() >= inner.Maxs().x() &&
           outer.Maxs().y() >= inner.Maxs().y() && outer.Maxs().z() >= inner.Maxs().z();
}

}  // namespace

void NearbyObjects::gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi) {
    proxies.clear();
    box = btDbvtVolume::FromMM(lo, hi);
    // The entries' own boxes (a tree's leaves, padded as the tree keeps them) decide what a walk
    // finds, so only a tree's entries can be tested again later as its walk would test them.
    valid = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase()) != nullptr;
    if (!valid) return;
    Gatherer gatherer(proxies);
    world.getBroadphase()->aabbTest(lo, hi, gatherer);
}

void sweepCapsule(btCollisionWorld& world, const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                  btCollisionWorld::ClosestConvexResultCallback& callback, const NearbyObjects* nearby) {
    if (capsule.getUpAxis() != 1) {
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        world.convexSweepTest(&capsule, a, b, callback);
        return;
    }
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    capsule.getAabb(identity, lo, hi);
    Sweeper sweeper(capsule, from, to, callback);
    // Bullet walks its tree with the ray of the capsule's centre. For a mover's usual short sweeps
    // the box swept by the capsule finds the same objects in the same order at a third of the cost
    // per node (the few extra ones it may find are missed by the exact test); long sweeps keep the
    // ray, which passes fewer nodes by.
    if ((to - from).length2() < btScalar(kShortSweep * kShortSweep)) {
        btVector3 sweptLo = from, sweptHi = from;
        sweptLo.setMin(to);
        sweptHi.setMax(to);
        const btDbvtVolume swept = btDbvtVolume::FromMM(sweptLo + lo, sweptHi + hi);
        if (nearby && nearby->valid && contains(nearby->box, swept)) {
            // A leaf the tree's walk would reach is one whose box meets the swept box.
            for (const btDbvtProxy* proxy : nearby->proxies)
                if (Intersect(proxy->leaf->volume, swept)) sweeper.process(proxy);
        } else {
            world.getBroadphase()->aabbTest(sweptLo + lo, sweptHi + hi, sweeper);
        }
    } else {
        sweeper.aimRay();
        world.getBroadphase()->rayTest(from, to, sweeper, lo, hi);
    }
}

void contactTest(btCollisionWorld& world, btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback,
                 const NearbyObjects* nearby) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    if (!nearby || !nearby->valid || !contains(nearby->box, box)) {
        world.contactTest(&object, callback);
        return;
    }
    // What btCollisionWorld::contactTest does for each object its walk finds.
    for (const btDbvtProxy* proxy : nearby->proxies) {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other == &object || !Intersect(proxy->leaf->volume, box)) continue;
        if (callback.needsCollision(other->getBroadphaseHandle())) world.contactPairTest(&object, other, callback);
    }
}

}  // namespace platform::detail
