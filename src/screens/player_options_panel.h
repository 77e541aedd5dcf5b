// The player's options on the settings screens: the music and effects sliders under the sound
// and music switches, and the options screen's text size, calm camera, field of view and
// colour-vision palette. Every
// reference is optional, so one component serves each screen with the widgets it has.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"

class PlayerOptionsPanel : public platform::Component {
    MALLDAY_COMPONENT(PlayerOptionsPanel)
public:
    platform::Ref<platform::UiSlider> musicSlider;        // 0..100 %
    platform::Ref<platform::UiSlider> soundSlider;        // 0..100 %
    platform::Ref<platform::UiSlider> fieldOfViewSlider;  // degrees
    platform::Ref<platform::UiText> musicLabel, soundLabel, fieldOfViewLabel;
    platform::Ref<platform::UiText> textSizeLabel;  // on the button that cycles the size
    platform::Ref<platform::UiText> calmCameraLabel;
    platform::Ref<platform::UiText> colourVisionLabel;  // on the button that cycles the palette

    // Bound to buttons in the scene.
    void CycleTextSize();
    void ToggleCalmCamera();
    void CycleColourVision();
    // Hides this screen and shows `screen` (the options screen and its keys screen open this way).
    void ShowScreen(platform::SceneObject* screen);
    void Refresh();  // every widget from the stored options

    void onWake() override;
    void onEnable() override { Refresh(); }
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    void subscribe(platform::UiSlider* slider, void (*store)(int));
};
