// The options widgets: sliders and buttons storing the player's options, labels showing them.
#include "screens/player_options_panel.h"

#include <cmath>
#include <string>

#include "platform/scene/scene_object.h"
#include "screens/kel_sound_manager.h"
#include "state/player_options.h"

namespace {

std::string percent(int value) { return std::to_string(value) + "%"; }

void playOptionClick() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::BTNClickSFX);
}

}  // namespace

// Pairs each slider with the setter that stores its value; a slider this screen lacks is passed as
// null and skipped.
void PlayerOptionsPanel::onWake() {
    subscribe(musicSlider.get(), PlayerOptions::setMusicVolume);
    subscribe(soundSlider.get(), PlayerOptions::setSoundVolume);
    subscribe(fieldOfViewSlider.get(), PlayerOptions::setFieldOfView);
}

// The handler captures this panel, and the panel is also the subscriber's identity, which
// onDestroy uses to take the handler off again.
void PlayerOptionsPanel::subscribe(platform::UiSlider* slider, void (*store)(int)) {
    if (!slider) return;
    slider->onValueChanged.subscribe(this, [this, store](platform::UiSlider& s) {
        // Rounds to the nearest whole number, where a bare cast would cut the fraction off: 49.6
        // stores 50, not 49. The Refresh after it then shows the stored value on the slider and
        // its label.
        store(int(std::lround(s.value())));
        Refresh();
    });
}

// A slider that outlived the panel would otherwise call a handler holding a dangling pointer.
void PlayerOptionsPanel::onDestroy() {
    for (platform::UiSlider* s : {musicSlider.get(), soundSlider.get(), fieldOfViewSlider.get()})
        if (s) s->onValueChanged.unsubscribeAll(this);
}

// The sliders are set quietly because their change handler itself calls Refresh, and a write that
// notified would lead straight back here.
void PlayerOptionsPanel::Refresh() {
    if (musicSlider) musicSlider->setValueQuietly(float(PlayerOptions::musicVolume()));
    if (soundSlider) soundSlider->setValueQuietly(float(PlayerOptions::soundVolume()));
    if (fieldOfViewSlider) fieldOfViewSlider->setValueQuietly(float(PlayerOptions::fieldOfView()));
    if (musicLabel) musicLabel->setText("Music " + percent(PlayerOptions::musicVolume()));
    if (soundLabel) soundLabel->setText("Effects " + percent(PlayerOptions::soundVolume()));
    if (fieldOfViewLabel) fieldOfViewLabel->setText("Field of view " + std::to_string(PlayerOptions::fieldOfView()));
    if (textSizeLabel) textSizeLabel->setText("Text size " + percent(PlayerOptions::textSize()));
    if (calmCameraLabel) calmCameraLabel->setText(PlayerOptions::calmCamera() ? "Calm camera: on" : "Calm camera: off");
    if (colourVisionLabel)
        colourVisionLabel->setText(std::string("Colour vision: ") + MarkColours::label(MarkColours::palette()));
}

// The next size is worked out from the stored one, not from the label, and Refresh comes last
// because it reads the option back from the store.
void PlayerOptionsPanel::CycleTextSize() {
    PlayerOptions::setTextSize(PlayerOptions::nextTextSize(PlayerOptions::textSize()));
    playOptionClick();
    Refresh();
}

void PlayerOptionsPanel::ToggleCalmCamera() {
    PlayerOptions::setCalmCamera(!PlayerOptions::calmCamera());
    playOptionClick();
    Refresh();
}

void PlayerOptionsPanel::CycleColourVision() {
    PlayerOptions::setColourVision(MarkColours::next(MarkColours::palette()));
    playOptionClick();
    Refresh();
}

// The click sounds even when there is no screen to open. A null screen returns before this one is
// hidden, so the player is not left with neither.
void PlayerOptionsPanel::ShowScreen(platform::SceneObject* screen) {
    playOptionClick();
    if (!screen) return;
    screen->setActive(true);
    object().setActive(false);
}

void PlayerOptionsPanel::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, musicSlider, soundSlider, fieldOfViewSlider, musicLabel, soundLabel, fieldOfViewLabel,
                   textSizeLabel, calmCameraLabel, colourVisionLabel);
    d.operation("CycleTextSize", [this] { CycleTextSize(); });
    d.operation("ToggleCalmCamera", [this] { ToggleCalmCamera(); });
    d.operation("CycleColourVision", [this] { CycleColourVision(); });
    d.operation("ShowScreen", [this](platform::SceneObject* screen) { ShowScreen(screen); });
    d.operation("Refresh", [this] { Refresh(); });
}
