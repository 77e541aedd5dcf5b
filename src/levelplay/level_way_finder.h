// Shows the way in the level being played: puts the beacon over whatever the player is to reach
// next and lays the arrow at the feet of whatever the player controls; both go while a cut-scene
// plays.
#pragma once

#include <vector>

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

    void onWake() override {
        instance = this;
        ShownWay::current = {this, *this};
    }
    void onAfterFrame() override;
    void describe(platform::Describer& d) override {}

private:
    platform::SceneObject* controlled() const;

    platform::Ref<platform::SceneObject> target_, mover_;
};
