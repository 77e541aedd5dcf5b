// A vehicle's sounds: the engine rising and falling with speed, the horn held on H, the tyres on a
// hard stop. Sits on the vehicle (or under it) with three child objects carrying the sources.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/scene/scene.h"

class VehicleSounds : public platform::Component {
    MALLDAY_COMPONENT(VehicleSounds)
public:
    platform::Ref<platform::AudioSource> engine;  // "engine": a looping engine clip
    platform::Ref<platform::AudioSource> horn;    // "horn": a looping horn tone
    platform::Ref<platform::AudioSource> tyres;   // "tyres": the screech, played once per stop
    float idlePitch = 0.8f;                       // engine pitch standing still
    float topPitch = 2.0f;                        // at the controller's top speed
    float idleVolume = 0.35f;
    float fullVolume = 0.75f;
    float hardStop = 7.0f;      // slowing faster than this (m/s²) from above screechSpeed screeches
    float screechSpeed = 4.0f;  // m/s
    std::string hornKey = "h";

    // Whether someone drives the vehicle now: a car that can be controlled, a motorbike that is out.
    bool driven() const;
    // The engine pitch at a speed (m/s) and throttle (0..1).
    float enginePitch(float speed, float throttle) const;

    void onWake() override;
    void onFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    platform::Ref<platform::VehicleController> controller_;
    float lastSpeed_ = 0.0f;
    float pitch_ = 1.0f;
};
