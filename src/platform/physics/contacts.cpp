// Trigger and collision callbacks from the sorted touching pairs of this step and the last.
#include "platform/physics/contacts.h"

#include <algorithm>

#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/physics/records.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace platform::detail {
namespace {

// One side of a pair as handles: callbacks may deactivate or destroy anything meanwhile.
struct Side {
    // Held as Refs, so a side whose object has gone reads as null when its turn to be told comes.
    Ref<SceneObject> object;
    Ref<SceneObject> bodyObject;  // the body's object when the collider sits on a child of it
    Ref<Collider> collider;
    glm::vec3 velocity{0.0f};
};

// Copies what the callbacks need out of the record up front, because the record may be gone once
// callbacks start running.
Side sideOf(const ColliderRecord& r) {
    Side side;
    SceneObject* object = &r.component->object();
    side.object = object;
    side.collider = r.component;
    if (r.body) {
        SceneObject* bodyObject = &r.body->component->object();
        // Left empty when the collider sits on the body's own object; otherwise tell() would call
        // the same components twice.
        if (bodyObject != object) side.bodyObject = bodyObject;
        side.velocity = r.body->velocityBeforeStep;
    } else if (r.mover) {
        side.velocity = static_cast<const CharacterMover*>(r.component)->velocity();
    }
    return side;
}

enum class Call { Enter, Leave, Collision };

// Calls the components of the collider's object first, then those of the body's object if that is
// a different one. `contact` must be given for Call::Collision, which dereferences it; the trigger
// calls ignore it.
void tell(const Side& self, SceneObject& other, Call call, const Contact* contact = nullptr) {
    SceneObject* targets[2] = {self.object.get(), self.bodyObject.get()};
    for (SceneObject* target : targets) {
        if (!target) continue;
        // Index loop: a callback may add components to the object.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (!c->hasWoken()) continue;
            switch (call) {
                case Call::Enter: c->onTriggerEnter(other); break;
                case Call::Leave: c->onTriggerLeave(other); break;
                case Call::Collision: c->onCollision(*contact); break;
            }
        }
    }
}

// Each side's Ref is read just before its own call, so the second call sees whatever the first
// one's callbacks destroyed.
void tellLeave(const Side& a, const Side& b) {
    if (SceneObject* other = b.object.get()) tell(a, *other, Call::Leave);
    if (SceneObject* other = a.object.get()) tell(b, *other, Call::Leave);
}

// The impulse a contact point gave body 0, along its normal and both friction directions.
glm::vec3 impulseOf(const btManifoldPoint& p) {
    return toGlm(p.m_normalWorldOnB * p.getAppliedImpulse() + p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                 p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2);
}

// Orders the two colliders by id so a pair has the same key whichever way round Bullet reports it.
// `ca` must belong to body 0. With ids ca = 9 and cb = 4 they swap: a is 4, b is 9, and normal and
// impulse change sign so that they still point from b to a and act on a.
ContactTracker::Pair makePair(ColliderRecord* ca, ColliderRecord* cb, const btManifoldPoint& p) {
    ContactTracker::Pair pair;
    glm::vec3 normal = toGlm(p.m_normalWorldOnB);  // from body 1 towards body 0
    glm::vec3 impulse = impulseOf(p);
    bool swap = cb->id < ca->id;
    pair.a = swap ? cb : ca;
    pair.b = swap ? ca : cb;
    pair.low = pair.a->id;
    pair.high = pair.b->id;
    pair.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
    pair.normalOnB = swap ? -normal : normal;
    pair.impulseOnA = swap ? -impulse : impulse;
    return pair;
}

// Sorts and merges repeats (several points, several manifolds of one pair).
void settle(std::vector<ContactTracker::Pair>& pairs) {
    // Sorting puts repeats side by side: (1,5), (2,3), (1,5) becomes (1,5), (1,5), (2,3) and then
    // merges to two entries. Only impulses are summed; point and normal come from whichever repeat
    // sorted first.
    std::sort(pairs.begin(), pairs.end());
    std::size_t out = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (out > 0 && pairs[out - 1].sameAs(pairs[i])) {
            pairs[out - 1].impulseOnA += pairs[i].impulseOnA;
            continue;
        }
        pairs[out++] = pairs[i];
    }
    pairs.resize(out);
}

// Binary search by ids alone, so the list must be sorted. The pointer holds only until the list
// next changes, and null means the pair is no longer listed.
ContactTracker::Pair* findPair(std::vector<ContactTracker::Pair>& pairs, std::uint64_t low, std::uint64_t high) {
    ContactTracker::Pair key;
    key.low = low;
    key.high = high;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
    return it != pairs.end() && it->sameAs(key) ? &*it : nullptr;
}

// A copy that outlives the lists and records. Once callbacks run, the a and b pointers inside
// `pair` may dangle; only its point, normal and impulse are read then.
struct Change {
    std::uint64_t low, high;
    Side a, b;
    ContactTracker::Pair pair;
};

// Walks two sorted lists: pairs only in `before` have parted, pairs only in `now` are new.
// Pairs in both keep their told flag.
void compare(std::vector<ContactTracker::Pair>& before, std::vector<ContactTracker::Pair>& now,
             std::vector<Change>& parted, std::vector<Change>& met) {
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        // With before (1,2), (3,4) and now (1,2), (2,5): (1,2) is in both, (2,5) sorts below (3,4)
        // and is new, then `now` runs out and (3,4) has parted.
        if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            // A pair whose enter was never told gets no leave either.
            if (before[i].told)
                parted.push_back(
                    {before[i].low, before[i].high, sideOf(*before[i].a), sideOf(*before[i].b), before[i]});
            ++i;
        } else if (i == before.size() || now[j] < before[i]) {
            met.push_back({now[j].low, now[j].high, sideOf(*now[j].a), sideOf(*now[j].b), now[j]});
            ++j;
        } else {
            now[j].told = before[i].told;
            if (!now[j].told) met.push_back({now[j].low, now[j].high, sideOf(*now[j].a), sideOf(*now[j].b), now[j]});
            ++i;
            ++j;
        }
    }
}

}  // namespace

void ContactTracker::beginStep() {
    // This step's lists are built in the last step's spare storage, then swapped in.
    spareTriggers_.clear();
    spareCollisions_.clear();
}

// Only the last entry is checked, which catches consecutive points of one pair; repeats further
// back are merged by settle(). `a` must be the collider of the manifold's body 0, or the signs
// come out reversed.
void ContactTracker::addPoint(ColliderRecord& a, ColliderRecord& b, bool trigger, const btManifoldPoint& p) {
    ColliderRecord* ca = &a;
    ColliderRecord* cb = &b;
    std::vector<Pair>& list = trigger ? spareTriggers_ : spareCollisions_;
    // Points of one manifold mostly belong to one pair: add them up at once.
    bool swap = cb->id < ca->id;
    std::uint64_t low = swap ? cb->id : ca->id, high = swap ? ca->id : cb->id;
    if (!list.empty() && list.back().low == low && list.back().high == high) {
        glm::vec3 impulse = impulseOf(p);
        list.back().impulseOnA += swap ? -impulse : impulse;
    } else {
        list.push_back(makePair(ca, cb, p));
    }
}

void ContactTracker::endStep(const std::vector<BodyRecord*>& bodies) {
    std::vector<Pair>& triggers = spareTriggers_;
    std::vector<Pair>& collisions = spareCollisions_;
    // compare() and findPair() rely on sorted lists without repeats, so this comes before both.
    settle(triggers);
    settle(collisions);

    // `untouched` is filled but not told: there is no callback for a collision that ends.
    std::vector<Change> parted, met, touched, untouched;
    compare(triggers_, triggers, parted, met);
    compare(collisions_, collisions, untouched, touched);
    // Swapped before any callback runs, so a forget() or drop() made from inside one edits the
    // current lists. From here on the local names refer to the last step's pairs.
    triggers_.swap(triggers);
    collisions_.swap(collisions);
    // Also done before the callbacks, since forget() and drop() subtract from these counts.
    recountTouching(bodies);

    // Leaves first, then enters, then new collisions. A callback may switch anything off: each
    // call checks the pair is still listed and the other side still exists.
    for (const Change& c : parted) tellLeave(c.a, c.b);
    for (const Change& c : met) {
        // Looked up afresh for each change, as earlier callbacks may have removed pairs and
        // shifted the rest.
        Pair* pair = findPair(triggers_, c.low, c.high);
        if (!pair || pair->told) continue;
        // Set before the call, so that a forget() made inside it finds the pair told and sends the
        // leave.
        pair->told = true;
        if (SceneObject* other = c.b.object.get()) tell(c.a, *other, Call::Enter);
        if (!findPair(triggers_, c.low, c.high)) continue;
        if (SceneObject* other = c.a.object.get()) tell(c.b, *other, Call::Enter);
    }
    for (const Change& c : touched) {
        Pair* pair = findPair(collisions_, c.low, c.high);
        if (!pair || pair->told) continue;
        // The flag is carried from step to step while the pair stays listed, so a resting contact
        // is reported once and not every step.
        pair->told = true;
        Contact contact;
        contact.point = c.pair.point;
        if (SceneObject* other = c.b.object.get()) {
            contact.other = other;
            contact.otherCollider = c.b.collider.get();
            contact.thisCollider = c.a.collider.get();
            contact.normal = c.pair.normalOnB;
            // The other side's velocity as seen from this one: if a moves at (2,0,0) into a still
            // b, a gets (-2,0,0) and b gets (2,0,0).
            contact.relativeVelocity = c.b.velocity - c.a.velocity;
            contact.impulse = c.pair.impulseOnA;
            tell(c.a, *other, Call::Collision, &contact);
        }
        if (!findPair(collisions_, c.low, c.high)) continue;
        if (SceneObject* other = c.a.object.get()) {
            contact.other = other;
            contact.otherCollider = c.a.collider.get();
            contact.thisCollider = c.b.collider.get();
            contact.normal = -c.pair.normalOnB;
            contact.relativeVelocity = c.a.velocity - c.b.velocity;
            contact.impulse = -c.pair.impulseOnA;
            tell(c.b, *other, Call::Collision, &contact);
        }
    }
}

std::vector<ContactTracker::Pair> ContactTracker::extract(std::vector<Pair>& list, ColliderRecord& record) {
    std::vector<Pair> out;
    // The stable partition keeps the remaining pairs in order, so the list stays sorted for
    // findPair() and the next compare().
    auto keep = std::stable_partition(list.begin(), list.end(),
                                      [&](const Pair& p) { return p.a != &record && p.b != &record; });
    out.assign(keep, list.end());
    list.erase(keep, list.end());
    return out;
}

void ContactTracker::forget(ColliderRecord& record) {
    std::vector<Pair> gone = extract(triggers_, record);
    for (const Pair& p : extract(collisions_, record)) {
        if (p.a->body) --p.a->body->touching;
        // A pair whose colliders share one body was counted once, so it is subtracted once,
        // matching recountTouching().
        if (p.b->body && p.b->body != p.a->body) --p.b->body->touching;
    }
    // All sides are captured before the first callback, which could invalidate the records the
    // pairs point to.
    std::vector<std::pair<Side, Side>> leaves;
    for (const Pair& p : gone)
        if (p.told) leaves.emplace_back(sideOf(*p.a), sideOf(*p.b));
    for (const auto& [a, b] : leaves) tellLeave(a, b);
}

void ContactTracker::drop(ColliderRecord& record) {
    extract(triggers_, record);
    for (const Pair& p : extract(collisions_, record)) {
        if (p.a->body) --p.a->body->touching;
        if (p.b->body && p.b->body != p.a->body) --p.b->body->touching;
    }
}

void ContactTracker::clear() {
    triggers_.clear();
    collisions_.clear();
}

// Counts collider pairs, not bodies: two colliders of one body on the same floor give 2. `bodies`
// must hold every body in the list, or an omitted one adds to its old count.
void ContactTracker::recountTouching(const std::vector<BodyRecord*>& bodies) {
    for (BodyRecord* b : bodies) b->touching = 0;
    for (const Pair& p : collisions_) {
        if (p.a->body) ++p.a->body->touching;
        if (p.b->body && p.b->body != p.a->body) ++p.b->body->touching;
    }
}

}  // namespace platform::detail
