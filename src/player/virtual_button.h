// An on-screen button serving one button name: held, went down and came up (one frame each).
//
// Presses come from a pointer (mouse or finger) on its image, or from any of `keys` (a window's
// keyboard: "space", "left shift", "mouse right"). A key tapped between two frames still counts
// as held for the next frame, so a quick tap is seen.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_image.h"
#include "player/virtual_input.h"

class VirtualButton : public platform::Component, public platform::PointerHandler, public VirtualInput::Button {
    MALLDAY_COMPONENT(VirtualButton)
public:
    VirtualButton() : VirtualInput::Button(pressed, pressedDown, pressedUp) {}

    std::string inputName;                                 // "inputName": the button name it serves
    platform::UiColor pressColor{1.0f, 0.8f, 0.3f, 1.0f};  // "pressColor": image colour while held
    std::vector<std::string> keys;                         // "keys": key names that hold it as well

    platform::Ref<platform::UiImage> button;  // the image on the same object (first frame)
    platform::UiColor releaseColor{1.0f};     // the image's colour as the scene set it
    bool pressed = false;                     // held now
    bool pressedDown = false;                 // for one frame after the press is first seen
    bool pressedUp = false;                   // for one frame after the release is first seen
    int frames = 0;                           // frames seen while held

    bool Get() const { return pressed; }
    bool GetRaw() const { return pressed; }
    bool GetDown() const { return pressedDown; }
    bool GetUp() const { return pressedUp; }

    void onFirstFrame() override;
    void onFrame() override;
    void onPointerDown(const platform::PointerEvent& event) override;
    void onPointerUp(const platform::PointerEvent& event) override;
    void describe(platform::Describer& d) override;

private:
    void showPressed();
    bool keyHeld() const;

    int pointersHolding_ = 0;
    bool keysHolding_ = false;
};
