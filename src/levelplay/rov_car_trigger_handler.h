// The vehicle's trigger handler: destination, getting out, parking in a bay and accidents with
// the crowd; it also carries the vehicle's kind, its driver figure and its passengers.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/switch_state.h"
#include "platform/anim/animator.h"
#include "platform/events/events.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/scene.h"
#include "platform/time/routine.h"

class RovCarTriggerHandler : public platform::Component {
    MALLDAY_COMPONENT(RovCarTriggerHandler)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    static constexpr int kParkingChecks = 7;  // half-second checks of one attempt
    static constexpr double kParkingCheckSeconds = 0.5;
    static constexpr double kAccidentSeconds = 2.0;  // from the hit to the failed level
    // Metres per second the vehicle must move towards a walker for the touch to be a hit.
    static constexpr float kHitSpeed = 1.0f;

    // The vehicle reached the destination or finished parking.
    static inline platform::StaticEvent<> onCarReached;
    static inline platform::Ref<RovCarTriggerHandler> instance;

    int parkingTimeCounter = 0;  // checks of the current attempt at which the vehicle was in the bay
    // Wholly inside a "Parking" volume (every wheel within it, not just a touch of its edge); the
    // HUD fills its progress image meanwhile.
    bool parkingFlag = false;
    SwitchState::type vehicleType = SwitchState::type::car;  // what this vehicle is
    ObjectRef driver;                                 // the driver figure; children 0 and 1 are extras for "Car1"
    platform::Ref<KelGamePlayManager> _gameManager;   // an accident fails the level through it
    std::vector<ObjectRef> sittingCharactersInBuggy;  // the passengers, entries 0 to 4
    // The crowd walker last hit.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::NavAgent> agent;
    platform::Ref<EnvironmentCharactersBehaviourScript> envChr;
    ObjectRef chr;

    platform::Routine WaitForIt();
    platform::Routine WaitTime();
    platform::Routine WaitForParking();

    void onWake() override;
    void onTriggerEnter(platform::SceneObject& other) override;
    void onTriggerLeave(platform::SceneObject& other) override;
    void onPhysicsStep() override;
    void onCollision(const platform::Contact& contact) override;
    void describe(platform::Describer& d) override;

    // Whether every wheel of the vehicle (its position without wheels) stands within the bay's
    // box, seen from above.
    bool whollyInside(const platform::SceneObject& bay) const;

private:
    void enterBay();
    void leaveBay();
    void followBay();  // each physics step while a bay is touched

    ObjectRef bay_;                       // the "Parking" volume the vehicle touches, if any
    bool parkedInBay_ = false;            // the parking completed in bay_: no new attempt until out again
    std::uint64_t parkingAttempt_ = 0;    // the running parking routine, 0 when none
    glm::vec3 velocityBeforeStep_{0.0f};  // the vehicle's, before the physics step that reports a touch
};
