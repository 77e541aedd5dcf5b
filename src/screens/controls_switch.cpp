// Which controls show, following the control mode.
#include "screens/controls_switch.h"

#include "platform/scene/scene_object.h"

// Shows one of two control sets according to the mode OnControlModeChanged reports. Every mode but
// character counts as driving, and a set that is not assigned is skipped.
void ControlsSwitch::onWake() { OnControlModeChanged.subscribe(this, &ControlsSwitch::ShowControlsFor); }

void ControlsSwitch::onDestroy() { OnControlModeChanged.unsubscribe(this, &ControlsSwitch::ShowControlsFor); }

void ControlsSwitch::ShowControlsFor(ControlMode mode) {
    const bool walking = mode == ControlMode::character;
    if (_walkControls) _walkControls->setActive(walking);
    if (_driveControls) _driveControls->setActive(!walking);
}

void ControlsSwitch::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _walkControls, _driveControls);
    // The scene passes a plain number; any value other than character's shows the driving
    // controls.
    d.operation("ShowControlsFor", [this](int mode) { ShowControlsFor(ControlMode(mode)); });
}
