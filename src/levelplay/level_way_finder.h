// Shows the way in the level being played: puts the beacon over whatever the player is to reach
// next and lays the arrow at the feet of whatever the player controls; both go while a cut-scene
// plays.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

class RovLevelParameters;

class LevelWayFinder : public platform::Component {
    MALLDAY_COMPONENT(LevelWayFinder)
public:
    // What the player is to reach next, or nullptr: on foot the meeting point, the vehicle, the
    // cart, the current shop item, then the destination; at the wheel the get-out point, then the
    // destination or the bay. Only markers active in the scene count.
    static platform::SceneObject* nextTarget(RovLevelParameters& record, bool onFoot);

    void onAfterFrame() override;
    void describe(platform::Describer& d) override {}

private:
    platform::SceneObject* controlled() const;
};
