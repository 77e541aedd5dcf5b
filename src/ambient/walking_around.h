// A walker that goes to its second point and, while its timer operation is run, shuttles between
// its first two points, switching only once more than 1.3 seconds have passed since the last switch.
#pragma once

#include <vector>

#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"

class WalkingAround : public platform::Component {
    MALLDAY_COMPONENT(WalkingAround)
public:
    static constexpr float kDwellSeconds = 1.3f;

    std::vector<platform::Ref<platform::SceneObject>> _walkingPoints;  // "_WalkingPoints": scene value
    platform::Ref<platform::NavAgent> agent;  // found on the first frame on the walker's own object
    int index = 1;                            // the point the walker heads for
    float timee = 0.0f;                       // seconds since the last switch, counted by TimeUpdate

    // One physics step of the timer: counts the step and, at the point once the dwell is over,
    // heads for the other point. Nothing runs it by itself; a scene may run it every physics step.
    void TimeUpdate();
    // Restarts the dwell and switches between points 0 and 1.
    void setDestinationIndex();

    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

private:
    platform::SceneObject* currentPoint() const;
    void switchIndex() { index = index == 0 ? 1 : 0; }
};
