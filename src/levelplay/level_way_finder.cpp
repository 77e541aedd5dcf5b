// The level's next target, read from which of its markers are live, handed to the beacon and arrow.
#include "levelplay/level_way_finder.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "ambient/way_beacon.h"
#include "levelplay/road_network.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/nav/navigation_system.h"
#include "state/kel_constants.h"

namespace {

using platform::SceneObject;

// The first live object under `root` with `tag`, depth first.
SceneObject* liveTagged(SceneObject* root, const char* tag) {
    if (!platform::isPresentAndActive(root)) return nullptr;
    if (root->compareTag(tag)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (SceneObject* found = liveTagged(root->child(i), tag)) return found;
    return nullptr;
}

}  // namespace

SceneObject* LevelWayFinder::nextTarget(RovLevelParameters& record, bool onFoot) {
    SceneObject* level = &record.object();
    if (onFoot) {
        if (SceneObject* meeting = liveTagged(level, KelConstants::kTagPlayIntermediateCutScene)) return meeting;
        if (platform::isPresentAndActive(record._carPoint.get())) return record._carPoint.get();
        if (record._cartPoint && platform::isPresentAndActive(record._cartPoint.get())) return record._cartPoint.get();
        const int k = record._currentShoppingPoint;
        if (platform::isPresentAndActive(record._cartInHands.get()) && k >= 0 &&
            k < int(record._shoppingPoints.size())) {
            SceneObject* stop = record._shoppingPoints[std::size_t(k)].get();
            if (platform::isPresentAndActive(stop) && platform::isPresentAndActive(stop->child(0)))
                return stop->child(0);
        }
    } else if (SceneObject* getOut = liveTagged(level, KelConstants::kTagPlayerPoint)) {
        return getOut;
    }
    return platform::isPresentAndActive(record._destination.get()) ? record._destination.get() : nullptr;
}

// Whoever is on the move: the walking character while it is shown, else the vehicle in play.
SceneObject* LevelWayFinder::controlled() const {
    SwitchState* switcher = SwitchState::instance.get();
    if (!switcher) return nullptr;
    if (platform::isPresentAndActive(switcher->pCharacter.get())) return switcher->pCharacter.get();
    if (platform::isPresentAndActive(switcher->bike.get())) return switcher->bike.get();
    return platform::isPresentAndActive(switcher->car.get()) ? switcher->car.get() : nullptr;
}

void LevelWayFinder::onAfterFrame() {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    // No way to show outside a level, or while one of its cut-scenes holds the screen.
    if (!record || !platform::isPresentAndActive(&record->object()) ||
        platform::isPresentAndActive(record->_cutScene.get()) ||
        platform::isPresentAndActive(record->_intermediateCutScene.get())) {
        WayBeacon::clear();
        WayArrow::follow(nullptr);
        target_ = nullptr;
        mover_ = nullptr;
        return;
    }
    SceneObject* mover = controlled();
    SwitchState* switcher = SwitchState::instance.get();
    const bool onFoot = switcher && mover && mover == switcher->pCharacter.get();
    platform::SceneObject* target = nextTarget(*record, onFoot);
    const bool targetMoved = target != target_.get() || mover != mover_.get();
    mover_ = mover;
    target_ = target;
    if (mover && target) {
        const bool bay = !onFoot && target->compareTag(KelConstants::kTagParking);
        // Bound for a bay, the roads lead to the spot in front of its mouth; the last stretch in
        // is leadIntoBay's.
        const glm::vec3 approach = bay ? bayApproachSpot(*target) : glm::vec3(0.0f);
        followRoute(mover->transform().position(), target->transform().position(), bay ? &approach : nullptr,
                    targetMoved, !onFoot);
        if (bay) leadIntoBay(*mover, *target, targetMoved);
    } else {
        route_.clear();
    }
    WayArrow::follow(mover, mover && !onFoot);
    WayArrow::turnTowards(mover && target ? &nextCorner_ : nullptr);
    WayBeacon::show(target_.get());
}

void LevelWayFinder::followRoute(glm::vec3 from, glm::vec3 to, const glm::vec3* via, bool targetMoved,
                                 bool atWheel) {
    const double now = platform::clock().unscaledTime();
    if (targetMoved || now >= nextRouteAt_ || route_.size() < 2) {
        nextRouteAt_ = now + routeRefresh;
        const glm::vec3 searchTo = via ? *via : to;
        route_ = atWheel ? roadRoute(from, searchTo) : std::vector<glm::vec3>{};
        onRoads_ = !route_.empty();
        if (!onRoads_) {
            auto* nav = platform::engine().system<platform::NavigationSystem>();
            const platform::NavPath path = nav ? nav->findPath(from, searchTo) : platform::NavPath{};
            route_ = path.found && path.points.size() >= 2 ? path.points : std::vector<glm::vec3>{from, searchTo};
        }
        if (via) route_.push_back(to);
        corner_ = 1;
    }
    // Between two searches the way moves on as the mover passes a corner (a junction is passed
    // from a lane's width away); the last point is the target's own place on the ground.
    auto flatDistance = [](glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    const float reached = onRoads_ ? junctionReached : cornerReached;
    while (corner_ + 1 < route_.size() && flatDistance(from, route_[corner_]) < reached) ++corner_;
    // The final stretch aims at the target itself, wherever it has moved since the search.
    nextCorner_ = corner_ + 1 < route_.size() ? route_[corner_] : to;
}

std::vector<glm::vec3> LevelWayFinder::roadRoute(glm::vec3 from, glm::vec3 to) const {
    const RoadMap& roads = RoadNetwork::current();
    if (roads.empty() || roads.distanceToRoad({from.x, from.z}) > roadReach) return {};
    std::vector<glm::vec3> way{from};
    for (glm::vec2 corner : roads.route({from.x, from.z}, {to.x, to.z})) way.push_back({corner.x, from.y, corner.y});
    way.back() = to;
    return way;
}

glm::vec3 LevelWayFinder::bayApproachSpot(const SceneObject& bay) const {
    glm::vec3 facing = bay.transform().forward();
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-3f) return bay.transform().position();
    return bay.transform().position() - glm::normalize(facing) * bayApproach;
}

void LevelWayFinder::leadIntoBay(const SceneObject& mover, const SceneObject& bay, bool targetMoved) {
    const glm::vec3 goal = bay.transform().position(), at = mover.transform().position();
    glm::vec3 facing = bay.transform().forward(), heading = mover.transform().forward();
    facing.y = heading.y = 0.0f;
    if (glm::length(facing) < 1e-3f) return;
    facing = glm::normalize(facing);
    const glm::vec3 offset = at - goal;
    const float along = glm::dot(offset, facing);  // negative in front of the bay's mouth
    const float across = std::fabs(offset.x * facing.z - offset.z * facing.x);
    const glm::vec3 approach = bayApproachSpot(bay);
    if (targetMoved) linedUp_ = false;
    const bool facingIn = glm::length(heading) > 1e-3f && glm::dot(glm::normalize(heading), facing) > 0.85f;
    if (!linedUp_ && ((along < -2.0f && across < 1.2f && facingIn) ||
                      std::hypot(at.x - approach.x, at.z - approach.z) < swingReach))
        linedUp_ = true;
    // Come beside the bay off the strip in front of its mouth (a bay along, or pushed aside), or
    // backed far out: line up again from the spot rather than cut in from the side.
    const bool besideIt = across > bayStrip && along > -bayStrip - 2.0f;
    if (linedUp_ && (besideIt || along < -(bayApproach + swingReach + 1.0f))) linedUp_ = false;
    // From further off the way keeps to the roads towards that spot; in the car park it holds on
    // the spot (not the junctions' turns) until the vehicle stands lined up, then goes straight in.
    const bool near = std::hypot(offset.x, offset.z) < bayLeadIn;
    if (linedUp_) nextCorner_ = goal;
    else if (near) nextCorner_ = approach;
}

std::vector<glm::vec3> LevelWayFinder::wayAhead() const {
    if (!platform::isPresentAndActive(target_.get()) || !platform::isPresentAndActive(mover_.get()) ||
        corner_ >= route_.size())
        return {};
    std::vector<glm::vec3> way(route_.begin() + std::ptrdiff_t(corner_), route_.end());
    way.back() = target_->transform().position();
    return way;
}

float LevelWayFinder::distanceToTarget() const {
    if (!platform::isPresentAndActive(target_.get()) || !platform::isPresentAndActive(mover_.get())) return -1.0f;
    const glm::vec3 d = target_->transform().position() - mover_->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}
