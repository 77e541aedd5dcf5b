// The main ambient walker: patrols a cyclic route, stands still, or patrols and stops to play an
// animation inside a "PlayAnimation" volume.
#pragma once

#include <vector>

#include "ambient/give_way.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"

class EnvironmentCharactersBehaviourScript : public platform::Component {
    MALLDAY_COMPONENT(EnvironmentCharactersBehaviourScript)
public:
    // The walker's kind.
    enum class PlayerType : int {
        type1 = 0,  // patrols its route cyclically
        type2 = 1,  // stands still
        type3 = 2,  // patrols; stops and plays thirdAnimation on entering a "PlayAnimation" volume
    };
    // Animation states a walker may play; the state's name is the value's name.
    enum class AnimationName : int { walk_fwd = 0, lookingdown = 1, talking = 2, idle = 3, accident = 4 };
    static const char* stateName(AnimationName name);

    // Scene fields (scene-file keys are the field names).
    platform::Ref<platform::NavAgent> agent;                          // found at start on the walker's own object
    platform::Ref<platform::Animator> anim;                           // found at start on the walker's own object
    PlayerType currentType = PlayerType::type1;                       // "currentType": 0, 1 or 2
    AnimationName thirdAnimation = AnimationName::walk_fwd;           // "thirdAnimation": 0..4, for type3
    bool DontStart = true;                                            // while true the walker does not steer
    int index = 1;                                                    // the route point the walker heads for
    std::vector<platform::Ref<platform::SceneObject>> walkingPoints;  // the route; built at start
    platform::Ref<platform::SceneObject> pointz;  // holder of all routes: child charNo is this one's
    int charNo = 0;                               // which child of pointz holds this walker's points
    float waitAtPoints = 0.0f;  // seconds the walker stands at each route point before heading on

    // Advances to the next route point: 1, 2, ..., N - 1, then 0.
    void setDestinationIndex();

    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEnter(platform::SceneObject& other) override;
    void describe(platform::Describer& d) override;

private:
    static constexpr float kStepAsidePace = 1.2f;      // metres per second
    static constexpr float kStepAsideSeconds = 3.0f;   // a step that has not arrived by then ends
    static constexpr float kStepAsideArrival = 0.15f;  // metres from the spot counts as there

    platform::Routine start();
    bool standing() const;  // stands for good: a type2, or a type3 that stopped to play
    void giveWayToPlayer(float seconds);
    void waitAtPoint(float seconds);
    bool stoppedToPlay_ = false;
    bool steppingAside_ = false;
    float stepSeconds_ = 0.0f;
    glm::vec3 stepTarget_{0.0f};
    float waitLeft_ = 0.0f;  // seconds still to stand at the point just reached
    platform::Ref<platform::SceneObject> player_;
    glm::vec3 playerWas_{0.0f};
    bool playerSeen_ = false;
    float lookForPlayerIn_ = 0.0f;
    GiveWay giveWay_;
    bool patrols() const { return currentType == PlayerType::type1 || currentType == PlayerType::type3; }
    platform::SceneObject* currentPoint() const;
};
