// The vehicle's trigger handler: destination, parking, getting out and accidents.
#pragma once

#include "levelplay/switch_state.h"
#include "platform/events/events.h"
#include "platform/scene/scene.h"

class RovCarTriggerHandler : public platform::Component {
    MALLDAY_COMPONENT(RovCarTriggerHandler)
public:
    // The vehicle reached the destination or finished parking.
    static inline platform::StaticEvent<> onCarReached;
    static inline platform::Ref<RovCarTriggerHandler> instance;

    SwitchState::type vehicleType = SwitchState::type::car;  // what this vehicle is
    bool parkingFlag = false;  // standing in the parking bay; the HUD fills its progress meanwhile

    void onWake() override { instance = this; }
    void describe(platform::Describer& d) override {
        d.field("vehicleType", vehicleType);
        d.field("parkingFlag", parkingFlag);
    }
};
