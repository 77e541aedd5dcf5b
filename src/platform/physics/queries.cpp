// Ray casts, sphere casts and sphere overlaps across every loaded scene's world.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

using detail::ColliderRecord;
using detail::Item;
using detail::itemOf;

// "Unlimited" casts stop here: far past any level, near enough for float hit fractions.
constexpr float kFarthest = 5000.0f;

// What a query lets through, shared by the ray, sweep and overlap collectors. `skip` is borrowed,
// not owned: the set it points to must outlive each copy of the filter, and null means nothing is
// skipped.
struct Filter {
    LayerMask mask = kDefaultCastLayers;
    TriggerHits triggers = TriggerHits::Include;
    const std::set<const ColliderRecord*>* skip = nullptr;

    // Takes null so collectors can pass on a failed lookup without testing it first. The layer is
    // read from the object at the time of the query, so a layer changed since the last step
    // already counts here.
    bool accepts(const ColliderRecord* c) const {
        if (!c) return false;
        if (triggers == TriggerHits::Ignore && c->trigger) return false;
        if (skip && skip->count(c)) return false;
        return maskHasLayer(mask, c->component->object().layer());
    }
};

// The collider a hit on `item` belongs to. Bullet names a compound's child by index when the child
// is convex (shape part -1); a mesh child is found by its box.
ColliderRecord* hitCollider(const Item& item, const btCollisionWorld::LocalShapeInfo* info, const btVector3& point) {
    // A standalone collider is its own answer. An item with neither collider nor body gives null,
    // which Filter::accepts turns down.
    if (item.collider || !item.body) return item.collider;
    const auto& children = item.body->colliders;
    if (children.size() <= 1 || (info && info->m_shapePart == -1))
        return detail::PhysicsWorld::colliderOf(item, info ? info->m_triangleIndex : 0);
    for (ColliderRecord* c : children) {
        // Measures how far the point lies outside the child's world box on each axis, negative
        // being inside. The 0.01 slack absorbs rounding for points on the surface: with centre 0
        // and extent 1, a point at 1.005 gives 0.005 and still matches. The first child that fits
        // wins.
        ColliderBounds b = c->world->boundsOf(*c);
        glm::vec3 d = glm::abs(detail::toGlm(point) - b.centre) - b.extents;
        if (d.x <= 0.01f && d.y <= 0.01f && d.z <= 0.01f) return c;
    }
    // No box held the point, so the first child stands in rather than the hit being lost. The list
    // has at least two entries here, since shorter ones returned above.
    return children.front();
}

RaycastHit makeHit(ColliderRecord& c, glm::vec3 point, glm::vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    // A near-zero normal cannot be normalised without producing NaN, so it becomes straight up,
    // and callers can rely on a unit vector.
    hit.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0.0f, 1.0f, 0.0f);
    hit.distance = distance;
    hit.collider = c.component;
    hit.object = &c.component->object();
    hit.rigidbody = c.body ? c.body->component : nullptr;
    return hit;
}

// Where the ray from `from` to `to` enters a box of half size `half` placed at `pose`, as a
// fraction of the way with the face's world normal; false when it misses or starts inside (which
// Bullet's own test answers).
bool rayEntersBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btVector3& half,
                  btScalar& fraction, btVector3& normal) {
    // Working in the box's own space makes its faces axis-aligned. `d` is the whole segment, not a
    // unit vector, so every t below is a fraction of the way, and `leave` starting at 1 rules out
    // boxes beyond the end.
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: dividing by d would blow up, so it either
        // stays between them all along or misses the box.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        // With half size 1 and x going from -5 to 5, a is -5 and d is 10, so t0 is 0.4 and t1 is
        // 0.6: the ray enters the -x face at 0.4. Going the other way the two come out swapped,
        // and the entry is the +x face.
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        btScalar faceSign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1;
        }
        // The ray is inside the box only once it has passed the entry face on every axis, so the
        // latest entry counts, and its axis gives the normal. Strictly greater than 0, so a start
        // inside or exactly on the face leaves the axis unset.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = faceSign;
        }
        leave = std::min(leave, t1);
        // It has left one pair of faces before entering another, so the box is missed.
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    normal = pose.getBasis() * local;
    fraction = enter;
    return true;
}

// Gathers ray hits from one world, through two routes that meet in addSingleResult: standalone
// boxes solved in needsCollision, and whatever Bullet's shape tests report. With `all` false
// `hits` holds at most the closest hit; with it true every accepted hit is appended, unsorted and
// possibly several per collider.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(Filter filter, bool all, glm::vec3 from, glm::vec3 to)
        : filter_(filter), all_(all), from_(from), to_(to), btFrom_(detail::toBt(from)), btTo_(detail::toBt(to)) {}

    // Standalone colliders the filter leaves out are skipped before any shape test, and standalone
    // boxes (floors, walls, clutter) are met here exactly, which is most of what a level holds;
    // the rest goes to Bullet's shape tests.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Item* item = itemOf(object);
        if (!item) return false;
        // No single collider means a body, whose colliders may differ in layer or trigger flag.
        // The filter has to wait until addSingleResult knows which one was hit.
        if (!item->collider) return true;
        if (!filter_.accepts(item->collider)) return false;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 normal;
        if (!rayEntersBox(btFrom_, btTo_, object->getWorldTransform(),
                          static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction, normal)) {
            // Starting inside is Bullet's to answer; a miss is a miss.
            return startsInside(*object, *static_cast<const btBoxShape*>(shape));
        }
        // In closest mode a box at 0.6 is dropped once something was hit at 0.4. In all mode the
        // limit stays 1, so each box entered before the ray's end is kept.
        if (fraction < m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
            // Bullet declares needsCollision const, yet the hit must be stored and the limit
            // shortened right here.
            const_cast<RayCollector*>(this)->addSingleResult(hit, true);
        }
        // The box is fully dealt with; returning true would have Bullet test it again and report
        // it twice.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Item* item = itemOf(r.m_collisionObject);
        btVector3 point = detail::toBt(from_) + (detail::toBt(to_) - detail::toBt(from_)) * r.m_hitFraction;
        ColliderRecord* c = item ? hitCollider(*item, r.m_localShapeInfo, point) : nullptr;
        // Returning the limit unchanged keeps the ray at its present length, so a collider the
        // filter turns down does not hide what lies behind it.
        if (!filter_.accepts(c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction is of the whole segment: 0.4 along a ray of length 10 is a distance of 4.
        float distance = float(r.m_hitFraction) * glm::length(to_ - from_);
        RaycastHit hit = makeHit(*c, detail::toGlm(point), detail::toGlm(normal), distance);
        if (all_) {
            hits.push_back(hit);
            return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
        }
        // Shortens the ray for the tests still to come, so that only something nearer can replace
        // this hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    // The bounds are inclusive to match rayEntersBox, which reports no entry for a start exactly
    // on a face. That case must go to Bullet instead of counting as a miss.
    bool startsInside(const btCollisionObject& object, const btBoxShape& box) const {
        const btVector3 local = object.getWorldTransform().invXform(btFrom_);
        const btVector3 half = box.getHalfExtentsWithMargin();
        return btFabs(local.x()) <= half.x() && btFabs(local.y()) <= half.y() && btFabs(local.z()) <= half.z();
    }

    Filter filter_;
    bool all_;
    glm::vec3 from_, to_;
    btVector3 btFrom_, btTo_;
};

// Keeps the closest accepted hit of a swept sphere in one world. `length` must be the length of
// the sweep handed to Bullet, because distances are worked out as fraction times length.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(Filter filter, float length) : filter_(filter), length_(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Only asks whether the object has an Item. The filter runs in addSingleResult, where the
        // collider that was hit is known.
        return itemOf(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const Item* item = itemOf(r.m_hitCollisionObject);
        ColliderRecord* c = item ? hitCollider(*item, r.m_localShapeInfo, r.m_hitPointLocal) : nullptr;
        // A rejected collider must leave the limit alone, or it would cut the sweep short in front
        // of an acceptable one.
        if (!filter_.accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, Bullet's m_hitPointLocal is a world position for sweeps, so unlike the
        // normal it is never rotated.
        hit = makeHit(*c, detail::toGlm(r.m_hitPointLocal), detail::toGlm(normal), float(r.m_hitFraction) * length_);
        found = true;
        return r.m_hitFraction;
    }

    bool found = false;
    RaycastHit hit;

private:
    Filter filter_;
    float length_;
};

// Collects the colliders a probe object touches. Bullet calls back once per contact point, and the
// set folds repeated contacts with one collider into a single entry.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapCollector(Filter filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return itemOf(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points that are close but still apart, with a positive distance;
        // only touching or penetrating ones count as overlap.
        if (p.getDistance() > 0) return 0;
        // Our probe is one of the two; the other is what it overlaps.
        bool probeIsA = itemOf(a->getCollisionObject()) == nullptr;
        const btCollisionObjectWrapper* other = probeIsA ? b : a;
        const Item* item = itemOf(other->getCollisionObject());
        if (!item) return 0;
        // For a body, the index on the side that is not the probe picks the child. The probe's
        // place as A or B is not fixed, hence the choice of index.
        ColliderRecord* c =
            item->collider ? item->collider : detail::PhysicsWorld::colliderOf(*item, probeIsA ? indexB : indexA);
        if (filter_.accepts(c)) found.insert(c);
        return 0;
    }

    std::set<const ColliderRecord*> found;

private:
    Filter filter_;
};

// The worlds to look through, each brought up to date unless told not to.
std::vector<detail::PhysicsWorld*> liveWorlds(bool upToDate = true) {
    std::vector<detail::PhysicsWorld*> out;
    PhysicsSystem* system = PhysicsSystem::current();
    if (!system) return out;
    for (auto& world : system->worlds()) {
        // Has to happen before the caller starts its query. raycastAllAsStepped passes false, so
        // its cast leaves the world as it found it.
        if (upToDate) world->prepare();
        out.push_back(world.get());
    }
    // With no physics system the list is empty, so casts find nothing and raise no error.
    return out;
}

// A usable direction and length, or false (logged) for a cast that cannot be made.
bool castLine(const char* what, glm::vec3 origin, glm::vec3& direction, float& length) {
    float size = glm::length(direction);
    // Written as a negated comparison so that a NaN size fails too. Adding the origin's parts
    // tests all three at once, since a NaN or infinity in one carries into the sum.
    if (!(size > 1e-8f) || !std::isfinite(size) || !std::isfinite(origin.x + origin.y + origin.z)) {
        logError(std::string(what) + ": the direction must be a non-zero, finite vector");
        return false;
    }
    // From here on lengths are world units whatever the caller passed: (0, 0, -2) becomes (0, 0,
    // -1), and a maxDistance of 10 still reaches 10 units.
    direction /= size;
    // A NaN or negative length finds nothing, without a log line.
    if (std::isnan(length) || length < 0.0f) return false;
    length = std::min(length, kFarthest);
    return true;
}

// Shared by overlapSphere and by sphereCast, which uses it to find what the sphere starts in. The
// worlds come from the caller, so sphereCast brings them up to date only once.
std::set<const ColliderRecord*> overlapping(const std::vector<detail::PhysicsWorld*>& worlds, glm::vec3 centre,
                                            float radius, const Filter& filter) {
    std::set<const ColliderRecord*> found;
    // The floor keeps the shape valid, so a zero or negative radius from overlapSphere acts as a
    // tiny point probe.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to a world and has no Item, which is how the collector tells it
    // from the objects it meets.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(centre)));
    for (detail::PhysicsWorld* world : worlds) {
        OverlapCollector collector(filter);
        world->dynamics().contactTest(&probe, collector);
        found.insert(collector.found.begin(), collector.found.end());
    }
    return found;
}

}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      TriggerHits triggers) {
    if (!castLine("raycast", origin, direction, maxDistance)) return false;
    glm::vec3 to = origin + direction * maxDistance;
    bool found = false;
    for (detail::PhysicsWorld* world : liveWorlds()) {
        RayCollector collector(Filter{mask, triggers}, false, origin, to);
        world->dynamics().rayTest(detail::toBt(origin), detail::toBt(to), collector);
        // Each world's collector only knows its own closest hit, so the worlds are compared here
        // by distance. On a tie the world made earlier wins, and `hit` is left untouched when
        // nothing is found.
        if (!collector.hits.empty() && (!found || collector.hits[0].distance < hit.distance)) {
            hit = collector.hits[0];
            found = true;
        }
    }
    return found;
}

namespace {

std::vector<RaycastHit> allAlong(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                 TriggerHits triggers, bool upToDate) {
    std::vector<RaycastHit> hits;
    if (!castLine("raycastAll", origin, direction, maxDistance)) return hits;
    glm::vec3 to = origin + direction * maxDistance;
    for (detail::PhysicsWorld* world : liveWorlds(upToDate)) {
        RayCollector collector(Filter{mask, triggers}, true, origin, to);
        world->dynamics().rayTest(detail::toBt(origin), detail::toBt(to), collector);
        hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
    }
    // One hit per collider (a mesh is crossed at several triangles), nearest first.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Because the hits are sorted first, the one kept for each collider is its nearest. A mesh
    // crossed at 2 and 3.5 with a box at 3 gives the mesh at 2, then the box at 3.
    std::vector<RaycastHit> out;
    for (const RaycastHit& h : hits)
        if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                            TriggerHits triggers) {
    return allAlong(origin, direction, maxDistance, mask, triggers, true);
}

std::vector<RaycastHit> Physics::raycastAllAsStepped(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     LayerMask mask, TriggerHits triggers) {
    return allAlong(origin, direction, maxDistance, mask, triggers, false);
}

bool Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, TriggerHits triggers) {
    if (!castLine("sphereCast", origin, direction, maxDistance)) return false;
    if (!(radius > 0.0f)) {
        logError("sphereCast: the radius must be above 0");
        return false;
    }
    std::vector<detail::PhysicsWorld*> worlds = liveWorlds();
    // What the sphere starts in is not a hit, the way a swept volume reads.
    std::set<const ColliderRecord*> startsIn =
        overlapping(worlds, origin, radius, Filter{kAllLayers, TriggerHits::Include});
    // All layers and triggers were included above because this set only takes colliders away; the
    // caller's own mask and trigger choice are applied by the collector's filter.
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), detail::toBt(origin));
    btTransform to(btQuaternion::getIdentity(), detail::toBt(origin + direction * maxDistance));
    bool found = false;
    for (detail::PhysicsWorld* world : worlds) {
        // The filter points at startsIn, which lives until the function returns. The direction is
        // unit length by now, so maxDistance is the sweep's true length.
        SweepCollector collector(Filter{mask, triggers, &startsIn}, maxDistance);
        world->dynamics().convexSweepTest(&sphere, from, to, collector);
        if (collector.found && (!found || collector.hit.distance < hit.distance)) {
            hit = collector.hit;
            found = true;
        }
    }
    return found;
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 centre, float radius, LayerMask mask, TriggerHits triggers) {
    // The set iterates in pointer order, which can differ from run to run, so the result is sorted
    // before it is returned.
    std::vector<Collider*> out;
    for (const ColliderRecord* c : overlapping(liveWorlds(), centre, radius, Filter{mask, triggers}))
        out.push_back(c->component);
    // Stable order for callers and tests: by object path.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->object().path() < b->object().path(); });
    return out;
}

}  // namespace platform
