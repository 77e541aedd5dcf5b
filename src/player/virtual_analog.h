// An on-screen stick: a background image with a knob, serving two axis names and one button name
// (a double tap presses the button until the stick is let go).
//
// The stick sits on its background's object; the knob is the image on the first child, anchored
// at the background's centre. With its pivot at the background's bottom-right corner the whole
// background maps onto -1..1 on both axes. A stick follows the pointer (mouse or finger) that
// pressed it last; other fingers hold other controls at the same time. Where keys should move it
// too (a window), `keyXAxis` and `keyYAxis` name input axes read while no pointer holds it.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/scene/scene.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_image.h"
#include "player/virtual_input.h"

class VirtualAnalog : public platform::Component, public platform::PointerHandler, public VirtualInput::Stick {
    MALLDAY_COMPONENT(VirtualAnalog)
public:
    std::string inputXAxis;                                // "inputXAxis": the horizontal axis it serves
    bool invertX = false;                                  // "invertX"
    std::string inputYAxis;                                // "inputYAxis": the vertical axis it serves
    bool invertY = false;                                  // "invertY"
    float dead = 0.02f;                                    // "dead": dead zone on the stick vector's length
    float sensitivity = 1.0f;                              // "sensitivity": factor on the stick vector
    std::string buttonName;                                // "buttonName": the button a double tap presses
    platform::UiColor pressColor{1.0f, 0.8f, 0.3f, 1.0f};  // "pressColor": knob colour while pressed
    std::string keyXAxis, keyYAxis;                        // "keyXAxis", "keyYAxis": input axes that move it from keys

    platform::Ref<platform::UiImage> bg;        // the background image (first frame)
    platform::Ref<platform::UiImage> joystick;  // the knob: the image on the first child (first frame)
    glm::vec2 stickPosition{0.0f};              // -1..1 each before sensitivity, times sensitivity after a drag
    bool pressed = false;                       // its button is pressed
    platform::UiColor releaseColor{1.0f};       // the knob's colour as the scene set it
    float doubleClickTimer = 0.0f;              // game time of the last press; 0 = none
    float doubleClickDelay = 0.4f;              // "doubleClickDelay": longest gap of a double tap, seconds

    float GetAxis(std::string_view axisName) const override;
    float GetAxisRaw(std::string_view axisName) const override;
    bool GetButton(std::string_view name) const override;
    static float GetRaw(float value) { return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f; }

    void onFirstFrame() override;
    void onFrame() override;
    void onPointerDown(const platform::PointerEvent& event) override;
    void onPointerDrag(const platform::PointerEvent& event) override;
    void onPointerUp(const platform::PointerEvent& event) override;
    void describe(platform::Describer& d) override;

private:
    void moveKnob();
    glm::vec2 backgroundSize() const;

    int holder_ = -1;  // the pointer holding the stick; -1 = none
    bool keysMoved_ = false;
};
