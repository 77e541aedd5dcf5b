// What the player meets the moment the vehicle hits a walker, before the level fails: a scream,
// a red flash over the screen that fades, and a short shake of the view.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_image.h"

namespace platform {
class Camera;
}

class HitFeedback : public platform::Component {
    MALLDAY_COMPONENT(HitFeedback)
public:
    static inline platform::Ref<HitFeedback> instance;

    platform::Ref<platform::UiImage> _flash;  // full-screen, red, clear until a hit
    float flashAlpha = 0.55f;                 // at the hit, fading to 0
    float flashSeconds = 0.7f;
    float shakeDegrees = 3.0f;  // the view's field of view jolts this much
    float shakeSeconds = 0.35f;

    void Play();
    bool playing() const { return age_ >= 0.0f; }

    void onWake() override { instance = this; }
    void onAfterFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    void settleView();
    float age_ = -1.0f;  // seconds since the hit, < 0 when none is showing
    platform::Ref<platform::Camera> shaken_;
    float baseFieldOfView_ = 0.0f;
};
