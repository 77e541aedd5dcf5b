// The stick's registration, its pointer handling and its by-name reads.
#include "player/virtual_analog.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_rect.h"

using platform::PointerEvent;

// Turns the holding pointer's place on the background, or two key axes, into one stick vector that
// VirtualInput reads by name. Pointer events and the per-frame key read write the same vector, and
// holder_ decides which of them may do so. Both place the knob from the unscaled vector first and
// multiply by the sensitivity afterwards, so the knob's travel does not depend on it. Inversion is
// left to the reads, and the dead zone to GetAxis.
void VirtualAnalog::onFirstFrame() {
    doubleClickTimer = 0.0f;
    bg = object().getComponent<platform::UiImage>();
    if (platform::SceneObject* knob = object().child(0)) joystick = knob->getComponent<platform::UiImage>();
    if (joystick) releaseColor = joystick->color;
    VirtualInput::AddAxis(inputXAxis, this);
    VirtualInput::AddAxis(inputYAxis, this);
    // The button name goes into the stick map too, because VirtualInput::GetButton finds a stick
    // by that name.
    VirtualInput::AddAxis(buttonName, this);
}

glm::vec2 VirtualAnalog::backgroundSize() const {
    auto* rect = object().getComponent<platform::UiRect>();
    return rect ? rect->size() : glm::vec2(0.0f);
}

void VirtualAnalog::moveKnob() {
    platform::SceneObject* knob = object().child(0);
    auto* rect = knob ? knob->getComponent<platform::UiRect>() : nullptr;
    if (!rect) return;
    glm::vec2 size = backgroundSize();
    // Full deflection moves the knob a third of the background's size: 100 units on one 300 wide.
    rect->anchoredPosition = {stickPosition.x * size.x / 3.0f, stickPosition.y * size.y / 3.0f};
}

// Keys move the stick only while no pointer holds it, and let it go once they are released.
void VirtualAnalog::onFrame() {
    if (holder_ >= 0 || (keyXAxis.empty() && keyYAxis.empty())) return;
    platform::InputSystem& in = platform::input();
    glm::vec2 keys{keyXAxis.empty() ? 0.0f : in.axis(keyXAxis), keyYAxis.empty() ? 0.0f : in.axis(keyYAxis)};
    // keysMoved_ lets one pass through after the keys are released, which centres the stick; later
    // idle frames leave it alone.
    if (keys == glm::vec2(0.0f) && !keysMoved_) return;
    keysMoved_ = keys != glm::vec2(0.0f);
    // Two keys at once give (1, 1), cut to about (0.71, 0.71) so diagonals are no stronger.
    if (glm::length(keys) > 1.0f) keys = glm::normalize(keys);
    stickPosition = keys;
    moveKnob();
    stickPosition *= sensitivity;
}

void VirtualAnalog::onPointerDrag(const PointerEvent& event) {
    if (event.pointerId != holder_) return;
    auto* rect = object().getComponent<platform::UiRect>();
    glm::vec2 local, size = backgroundSize();
    // A point that cannot be placed on the background keeps the last value: scaling it by the
    // sensitivity again would grow it with every such drag.
    if (!rect || size.x <= 0.0f || size.y <= 0.0f || !rect->screenToLocal(event.position, local)) return;
    glm::vec2 p = local / size;
    // With the pivot at the bottom right, local x runs from -width to 0 and y from 0 to height. On
    // a 200 by 200 background (-50, 150) gives p = (-0.25, 0.75) and a stick of (0.5, 0.5).
    stickPosition = {2.0f * p.x + 1.0f, 2.0f * p.y - 1.0f};
    if (glm::length(stickPosition) > 1.0f) stickPosition = glm::normalize(stickPosition);
    moveKnob();
    stickPosition *= sensitivity;
}

void VirtualAnalog::onPointerDown(const PointerEvent& event) {
    float now = float(platform::Clock::current().time());
    // Presses at 10.0 and 10.3 are 0.3 apart, under the default 0.4, so the second one presses the
    // button.
    if (doubleClickTimer > 0.0f && now - doubleClickTimer < doubleClickDelay) {
        if (joystick) joystick->color = pressColor;
        pressed = true;
    }
    doubleClickTimer = now;
    // The newest press takes the stick over; the earlier pointer's drags and release then fail the
    // holder check.
    holder_ = event.pointerId;
    keysMoved_ = false;
    // Places the stick at once, without waiting for a movement; holder_ must be set before this
    // call.
    onPointerDrag(event);
}

void VirtualAnalog::onPointerUp(const PointerEvent& event) {
    if (event.pointerId != holder_) return;
    holder_ = -1;
    if (joystick) joystick->color = releaseColor;
    pressed = false;
    stickPosition = glm::vec2(0.0f);
    moveKnob();
}

float VirtualAnalog::GetAxis(std::string_view axisName) const {
    // The dead zone tests the whole vector after sensitivity, so with dead at 0.02 a stick of
    // (0.5, 0.01) still reports 0.01 on y.
    if (glm::length(stickPosition) <= dead) return 0.0f;
    if (axisName == inputXAxis) return invertX ? -stickPosition.x : stickPosition.x;
    if (axisName == inputYAxis) return invertY ? -stickPosition.y : stickPosition.y;
    return 0.0f;
}

// No dead zone here: any deflection reads as a full -1 or 1.
float VirtualAnalog::GetAxisRaw(std::string_view axisName) const {
    if (axisName == inputXAxis) return GetRaw(invertX ? -stickPosition.x : stickPosition.x);
    if (axisName == inputYAxis) return GetRaw(invertY ? -stickPosition.y : stickPosition.y);
    if (axisName == buttonName) return pressed ? 1.0f : 0.0f;
    return 0.0f;
}

bool VirtualAnalog::GetButton(std::string_view name) const { return name == buttonName && pressed; }

void VirtualAnalog::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, inputXAxis, invertX, inputYAxis, invertY, dead, sensitivity, buttonName, pressColor, keyXAxis,
                   keyYAxis, stickPosition, pressed, doubleClickTimer, doubleClickDelay);
}
