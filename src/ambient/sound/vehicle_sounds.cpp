// Vehicle sounds: pitch from speed, the horn from the key, the screech from the slowing.
#include "ambient/sound/vehicle_sounds.h"

#include <algorithm>
#include <cmath>

#include "ambient/sound/world_sound.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/car_controller.h"
#include "platform/scene/scene_object.h"

// Drives three sources from one vehicle controller, looked up on waking. Each frame turns speed
// and throttle into a smoothed pitch, derives the engine volume from that pitch, and compares the
// speed with the last frame's to decide on a screech. The engine and horn go through
// worldsound::keepLooping, while the tyres are started and stopped directly.
void VehicleSounds::onWake() { controller_ = object().getComponentInParent<platform::VehicleController>(); }

// An enabled controller counts as driven, except that a CarController must also have canControl
// set.
bool VehicleSounds::driven() const {
    if (!controller_ || !controller_->isActiveAndEnabled()) return false;
    if (auto* car = dynamic_cast<platform::CarController*>(controller_.get())) return car->canControl;
    return true;
}

// With the default pitches, a quarter of top speed gives 0.8 + 1.2 * 0.5 = 1.4, and full throttle
// adds 0.08.
float VehicleSounds::enginePitch(float speed, float throttle) const {
    const float top = controller_ ? std::max(controller_->topSpeed, 1.0f) : 20.0f;
    const float load = std::clamp(std::abs(speed) / top, 0.0f, 1.0f);
    // A gentle curve: the first metres per second raise the note most, as a gearbox would.
    return idlePitch + (topPitch - idlePitch) * std::sqrt(load) + 0.08f * std::clamp(throttle, 0.0f, 1.0f);
}

void VehicleSounds::onFrame() {
    const bool on = driven() && worldsound::audible();
    const float dt = float(platform::clock().deltaTime());
    const float speed = controller_ ? std::abs(controller_->speed()) : 0.0f;
    const float throttle = controller_ ? std::abs(controller_->input.throttle) : 0.0f;
    if (engine) {
        // The pitch follows over a fifth of a second, so a bump in the speed does not warble.
        const float want = enginePitch(speed, throttle);
        // The clamp makes a frame longer than 0.2 s land on the wanted pitch instead of
        // overshooting it.
        pitch_ += (want - pitch_) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
        engine->pitch = pitch_;
        // Volume follows the smoothed pitch: by default, pitch 1.4 is half load and gives 0.55.
        const float load = (pitch_ - idlePitch) / std::max(topPitch - idlePitch, 0.01f);
        worldsound::keepLooping(*engine, on, idleVolume + (fullVolume - idleVolume) * std::clamp(load, 0.0f, 1.0f));
    }
    if (horn) {
        platform::InputSystem* input = platform::InputSystem::current();
        worldsound::keepLooping(*horn, on && input && input->keyHeld(hornKey), 0.8f);
    }
    if (tyres && dt > 0.0f) {
        // Falling from 10 to 9.8 m/s in 0.02 s is a slowing of 10 m/s², above the default
        // hardStop.
        const float slowing = (lastSpeed_ - speed) / dt;
        if (on && lastSpeed_ > screechSpeed && slowing > hardStop && !tyres->isPlaying()) {
            tyres->loop = false;
            tyres->play();
        }
        if (!on && tyres->isPlaying()) tyres->stop();
    }
    // A frame of no time keeps the old speed, so the next running frame still measures the whole
    // change.
    if (dt > 0.0f) lastSpeed_ = speed;
}

void VehicleSounds::onDisable() {
    for (platform::AudioSource* s : {engine.get(), horn.get(), tyres.get()})
        if (s) s->stop();
}

void VehicleSounds::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, engine, horn, tyres, idlePitch, topPitch, idleVolume, fullVolume, hardStop, screechSpeed,
                   hornKey);
}
