// Touching pairs of one world, compared step to step to tell trigger enter and leave and collision
// callbacks. Platform-internal.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class btManifoldPoint;

namespace platform::detail {

struct BodyRecord;
struct ColliderRecord;

// It sees the colliders and bodies only as the world hands them over, never the world itself.
class ContactTracker {
public:
    // After a step the world starts this step's lists, adds every touching point of two colliders
    // that may meet, then ends the step: the sorted pairs are compared with the last step's and
    // what changed is told. `bodies` get their touching counts from the new lists.
    void beginStep();
    void addPoint(ColliderRecord& a, ColliderRecord& b, bool trigger, const btManifoldPoint& point);
    void endStep(const std::vector<BodyRecord*>& bodies);
    // `record` leaves the world: its trigger pairs are told leave now, while both sides exist.
    void forget(ColliderRecord& record);
    // The same without telling anyone (the collider's own destruction, scene teardown).
    void drop(ColliderRecord& record);
    // The world goes away: nothing is told.
    void clear();

    struct Pair {
        std::uint64_t low = 0, high = 0;  // collider ids, a the lower
        ColliderRecord* a = nullptr;      // valid while the pair is listed: forget() drops it first
        ColliderRecord* b = nullptr;
        bool told = false;  // enter told
        glm::vec3 point{0.0f};
        glm::vec3 normalOnB{0.0f};  // from b towards a
        glm::vec3 impulseOnA{0.0f};
        bool operator<(const Pair& o) const { return low != o.low ? low < o.low : high < o.high; }
        bool sameAs(const Pair& o) const { return low == o.low && high == o.high; }
    };

private:
    std::vector<Pair> extract(std::vector<Pair>& list, ColliderRecord& record);
    void recountTouching(const std::vector<BodyRecord*>& bodies);

    std::vector<Pair> triggers_;                         // sorted
    std::vector<Pair> collisions_;                       // sorted
    std::vector<Pair> spareTriggers_, spareCollisions_;  // the step before's lists, kept for their storage
};

}  // namespace platform::detail
