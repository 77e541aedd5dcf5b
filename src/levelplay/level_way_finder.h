// Shows the way in the level being played: puts the beacon over whatever the player is to reach
// next and lays the arrow at the feet of whatever the player controls; both go while a cut-scene
// plays. The arrow and the compass point along the way the player can go, not straight through
// walls or blocks: on foot the next corner of a walkable path round the shops' walls, at the
// wheel on the town's roads the next junction of the way along the streets.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/scene.h"
#include "screens/shown_way.h"

class RovLevelParameters;

class LevelWayFinder : public platform::Component, public ShownWay {
    MALLDAY_COMPONENT(LevelWayFinder)
public:
    static inline platform::Ref<LevelWayFinder> instance;  // the scene's way finder; empty without one

    // What the player is to reach next, or nullptr: on foot the meeting point, the vehicle, the
    // cart, the current shop item, then the destination; at the wheel the get-out point, then the
    // destination or the bay. Only markers active in the scene count.
    static platform::SceneObject* nextTarget(RovLevelParameters& record, bool onFoot);

    // What the beacon stands over and who is on the move, as of the last frame; either may be empty.
    platform::SceneObject* target() const override { return target_.get(); }
    platform::SceneObject* mover() const override { return mover_.get(); }
    // Metres along the ground from the mover to the target; negative while there is no way to show.
    float distanceToTarget() const override;
    // Where the way to the target turns next: at the wheel near a street the next junction on the
    // roads (then the point of the road nearest the target, then the target), else the next corner
    // of the walkable path from the mover, or the target itself where the ground gives no path.
    // Only meaningful while there is a target and a mover.
    glm::vec3 nextCorner() const override { return nextCorner_; }
    // The rest of the way from the next corner on to the target (the round map draws it from the
    // player); empty while there is no target.
    std::vector<glm::vec3> wayAhead() const override;

    float routeRefresh = 0.5f;  // seconds between two path searches
    float cornerReached = 1.5f; // metres: this near a corner the way turns to the one after it
    float bayApproach = 8.0f;   // metres out from a parking bay's middle where a vehicle lines up
    float bayLeadIn = 20.0f;    // metres from the bay within which the way leads to that spot
    float swingReach = 3.0f;    // metres from that spot within which the way turns into the bay
    float bayStrip = 2.5f;      // metres either side of the bay's middle line that count as in front of it
    float roadReach = 9.0f;     // metres from a street's centre line within which a vehicle keeps to the roads
    float junctionReached = 6.0f;  // metres: this near a junction the way at the wheel turns into the next street

    void onWake() override {
        instance = this;
        ShownWay::current = {this, *this};
    }
    void onAfterFrame() override;
    void describe(platform::Describer& d) override {
        MALLDAY_FIELDS(d, routeRefresh, cornerReached, bayApproach, bayLeadIn, swingReach, bayStrip, roadReach,
                       junctionReached);
    }

private:
    platform::SceneObject* controlled() const;
    // `via`, when given, is a spot the way passes last before the target (a bay's approach).
    void followRoute(glm::vec3 from, glm::vec3 to, const glm::vec3* via, bool targetMoved, bool atWheel);
    // The way along the roads from `from` to `to`, or empty when `from` is off the streets.
    std::vector<glm::vec3> roadRoute(glm::vec3 from, glm::vec3 to) const;
    // Where a vehicle lines up before nosing into `bay`: out in the aisle in front of its mouth.
    glm::vec3 bayApproachSpot(const platform::SceneObject& bay) const;
    // A parking bay is driven into nose first along its facing: the way first leads to a spot out
    // in the aisle in front of its mouth, unless the vehicle is already lined up with it.
    void leadIntoBay(const platform::SceneObject& mover, const platform::SceneObject& bay, bool targetMoved);

    platform::Ref<platform::SceneObject> target_, mover_;
    std::vector<glm::vec3> route_;
    std::size_t corner_ = 1;  // index in route_ of the corner being walked to
    bool onRoads_ = false;    // route_ runs along the streets
    glm::vec3 nextCorner_{0.0f};
    double nextRouteAt_ = 0.0;
    bool linedUp_ = false;  // the vehicle has come to the bay's mouth: the way goes straight in
};
