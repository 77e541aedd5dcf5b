// The driving buttons: each holds its axis while pressed, the newest press on an axis winning.
#include "screens/hold_button.h"

#include <algorithm>
#include <vector>

#include "platform/input/input.h"

namespace {
// Buttons held now, oldest first.
std::vector<HoldButton*>& heldButtons() {
    static std::vector<HoldButton*> held;
    return held;
}
}  // namespace

void HoldButton::onPointerDown(const platform::PointerEvent&) {
    if (axis.empty()) return;
    if (!held_) heldButtons().push_back(this);
    held_ = true;
    platform::input().setVirtualAxis(axis, value);
}

void HoldButton::release() {
    if (!held_) return;
    held_ = false;
    std::erase(heldButtons(), this);
    float rest = 0.0f;
    for (HoldButton* other : heldButtons())
        if (other->axis == axis) rest = other->value;
    platform::input().setVirtualAxis(axis, rest);
}

void HoldButton::describe(platform::Describer& d) { MALLDAY_FIELDS(d, axis, value); }
