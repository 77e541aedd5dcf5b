// The hit's flash, sound and shake, played out over a fraction of a second.
#include "screens/hit_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/engine_core.h"
#include "platform/time/clock.h"
#include "screens/kel_sound_manager.h"

// Plays a hit from a single timer. Play starts the scream, notes the main camera and sets the age
// to 0; onAfterFrame then fades the flash and swings the field of view until the longer duration
// has passed, when the age goes negative again.
void HitFeedback::Play() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::ScreamSoundSFX);
    // A second hit during a shake must restore the view first, or the jolted field of view would
    // be saved as the base.
    settleView();
    if (platform::Camera* camera = platform::Camera::main()) {
        shaken_ = camera;
        baseFieldOfView_ = camera->fieldOfView;
    }
    age_ = 0.0f;
    onAfterFrame();
}

void HitFeedback::onAfterFrame() {
    if (age_ < 0.0f) return;
    // Real time: the flash and the shake belong to the moment, whatever the game's time does.
    const float t = age_;
    age_ += float(platform::clock().unscaledDeltaTime());
    if (_flash) {
        // Linear fade: with flashSeconds 0.7, an age of 0.35 leaves 0.5, so alpha is 0.275. The
        // 0.01 floor avoids dividing by zero.
        const float left = std::clamp(1.0f - t / std::max(flashSeconds, 0.01f), 0.0f, 1.0f);
        _flash->color.a = flashAlpha * left;
    }
    if (shaken_) {
        const float left = std::clamp(1.0f - t / std::max(shakeSeconds, 0.01f), 0.0f, 1.0f);
        shaken_->fieldOfView = baseFieldOfView_ + shakeDegrees * left * std::sin(t * 70.0f);
        if (left <= 0.0f) settleView();
    }
    if (t > std::max(flashSeconds, shakeSeconds)) age_ = -1.0f;
}

void HitFeedback::onDisable() {
    settleView();
    if (_flash) _flash->color.a = 0.0f;
    age_ = -1.0f;
}

void HitFeedback::settleView() {
    if (shaken_) shaken_->fieldOfView = baseFieldOfView_;
    shaken_.reset();
}

void HitFeedback::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _flash, flashAlpha, flashSeconds, shakeDegrees, shakeSeconds);
    d.operation("Play", [this] { Play(); });
}
