// The footstep trail: a walker on the navigation mesh is sent from a start to an end point and a
// footprint is put down where it stands every timeF seconds, until it is within 1.5 units of the
// end. Footprints are the children of binFoots, re-used in order; copies of footTemplate are
// added when they run out. The scene drives the entry operations.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"
#include "platform/time/routine.h"

class footsteps_agent : public platform::Component {
    MALLDAY_COMPONENT(footsteps_agent)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    static constexpr float kEndDistance = 1.5f;  // the trail ends this close to endPos

    platform::Ref<platform::NavAgent> navAgent;  // the walker of the current trail
    ObjectRef startPos;
    ObjectRef endPos;                                           // some entry operations move it
    ObjectRef binFoots;                                         // its children are the footprints, in placement order
    ObjectRef footTemplate;                                     // copied when binFoots has no free child left
    float timeF = 0.25f;                                        // seconds of game time between two footprints
    int index = 0;                                              // footprints placed in the current trail
    std::vector<platform::Ref<platform::NavAgent>> listAgents;  // candidate walkers at different heights
    glm::vec3 offsetPlayerPosition{0.0f};  // from the level's vehicle start to a letsStart trail start

    // The candidate whose height is nearest pos (the earlier on a tie), stopped.
    void assignAgent(glm::vec3 pos);
    void undoAllFoots();
    void letsStart123();
    void letsStart123(glm::vec3 start, glm::vec3 end);
    void letsStart(glm::vec3 end);  // from the level's vehicle start, at ten-fold game speed
    void myStart();                 // startPos to endPos at ten-fold game speed
    void setSpeed(float spd);
    void goToThisTransform123(platform::SceneObject* TT);

    platform::Routine placeFootstep();
    platform::Routine Kel5();

    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void sendWalker(glm::vec3 from, bool resume);
    void putDownFootprint();
};
