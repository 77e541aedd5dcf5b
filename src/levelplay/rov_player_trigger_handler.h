// The walking character's trigger handler: destinations, boarding the vehicle with its passengers,
// the mid-level cut-scene, taking the cart and stepping up to shop stops.
#pragma once

#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "player/generic_iks.h"

class RovPlayerTriggerHandler : public platform::Component {
    MALLDAY_COMPONENT(RovPlayerTriggerHandler)
public:
    // The walking character reached the level's destination.
    static inline platform::StaticEvent<> onPlayerRached;
    // The walking character entered the volume that starts the mid-level cut-scene.
    static inline platform::StaticEvent<> onIntermediateCutScene;

    static constexpr float kCartSmoothMove = 200.0f;  // walking speed scale with the cart
    static constexpr float kCartCapsuleZ = 0.78f;     // the capsule moves forward over the cart
    static constexpr float kCartCapsuleRadius = 0.52f;

    platform::Ref<GenericIks> _iks;             // fits the hands to the cart; enabled on pick-up
    platform::Ref<platform::SceneObject> bags;  // shown in levels where the character carries bags

    void onEnable() override;
    void onTriggerEnter(platform::SceneObject& other) override;
    void onTriggerLeave(platform::SceneObject& other) override;
    void describe(platform::Describer& d) override;

private:
    void board();
    void showPassengers();
    void takeCart(platform::SceneObject& volume);
    void showMarkersForDriving();
    void setShopStopArmed(bool armed);
};
