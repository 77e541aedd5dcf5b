// A walker that waits for the level set-up record, then shuttles between its first two points.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"

class RandomWalk : public platform::Component {
    MALLDAY_COMPONENT(RandomWalk)
public:
    platform::Ref<platform::NavAgent> agent;                          // found at start on the walker's own object
    platform::Ref<platform::Animator> anim;                           // found at start on the walker's own object
    std::vector<platform::Ref<platform::SceneObject>> walkingPoints;  // "walkingPoints": scene value
    int index = 1;                                                    // the point the walker heads for
    bool DontStart = true;                                            // idle until the level set-up record exists

    // Turns back: 0 becomes 1, any other index goes down by one.
    void setDestinationIndex();

    void onFirstFrame() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine start();
    platform::SceneObject* currentPoint() const;
};
