// The walking stick, the driving buttons and which of them show.
#include "screens/kel_touch_controls.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"

// --- the walking stick ---

void KelWalkStick::follow(const platform::PointerEvent& event) {
    platform::UiRect* rect = object().getComponent<platform::UiRect>();
    glm::vec2 local{0.0f};
    // The offset is divided by the radius, so zero and negative values stop here, and the negated
    // comparison stops NaN too. On this return the axes keep their last values.
    if (!rect || !rect->screenToLocal(event.position, local) || !(radius > 0.0f)) return;
    glm::vec2 push = (local - (rect->rectMin() + rect->rectMax()) * 0.5f) / radius;
    // Limits the push to a full one but keeps its direction: (1.2, 0.9) has length 1.5 and becomes
    // (0.8, 0.6).
    if (glm::length(push) > 1.0f) push = glm::normalize(push);
    feed(push.x, push.y);
}

void KelWalkStick::release() { feed(0.0f, 0.0f); }

void KelWalkStick::feed(float x, float y) {
    platform::input().setVirtualAxis(horizontalAxis, x);
    platform::input().setVirtualAxis(verticalAxis, y);
    if (_knob) _knob->anchoredPosition = glm::vec2(x, y) * radius;
}

void KelWalkStick::describe(platform::Describer& d) { MALLDAY_FIELDS(d, _knob, radius, horizontalAxis, verticalAxis); }

// --- the driving buttons ---

namespace {
// Buttons held now, oldest first.
std::vector<KelHoldButton*>& heldButtons() {
    // One list shared by all the buttons. It does not own them, so a button must leave it before
    // it is destroyed, which onDestroy does through release.
    static std::vector<KelHoldButton*> held;
    return held;
}
}  // namespace

void KelHoldButton::onPointerDown(const platform::PointerEvent&) {
    if (axis.empty()) return;
    // A repeated press while held sets the axis again but keeps the button's place in the order.
    if (!held_) heldButtons().push_back(this);
    held_ = true;
    platform::input().setVirtualAxis(axis, value);
}

void KelHoldButton::release() {
    // Pointer up, disabling and destruction all lead here; only the first after a press acts, so a
    // button that was not held never touches the axis.
    if (!held_) return;
    held_ = false;
    std::erase(heldButtons(), this);
    float rest = 0.0f;
    // The list runs from oldest to newest, so the last match wins. With -1 still held when 1 is
    // let go, the axis returns to -1; with no match it rests at 0.
    for (KelHoldButton* other : heldButtons())
        if (other->axis == axis) rest = other->value;
    platform::input().setVirtualAxis(axis, rest);
}

void KelHoldButton::describe(platform::Describer& d) { MALLDAY_FIELDS(d, axis, value); }

// --- which controls show ---

void KelControlsSwitch::onWake() { OnControlModeChanged.subscribe(this, &KelControlsSwitch::ShowControlsFor); }

void KelControlsSwitch::onDestroy() { OnControlModeChanged.unsubscribe(this, &KelControlsSwitch::ShowControlsFor); }

void KelControlsSwitch::ShowControlsFor(ControlMode mode) {
    // Every mode other than character counts as driving.
    const bool walking = mode == ControlMode::character;
    if (_walkControls) _walkControls->setActive(walking);
    if (_driveControls) _driveControls->setActive(!walking);
}

void KelControlsSwitch::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _walkControls, _driveControls);
    d.operation("ShowControlsFor", [this](int mode) { ShowControlsFor(ControlMode(mode)); });
}
