// The control-mode switcher's instance and mode switches.
#include "levelplay/switch_state.h"

void SwitchState::onWake() { instance = this; }

void SwitchState::enable(type player) { OnControlModeChanged.raise(player); }

void SwitchState::disable(type player) {}

void SwitchState::describe(platform::Describer& d) {
    d.field("car", car);
    d.field("pCharacter", pCharacter);
    d.field("bike", bike);
    d.operation("enable", [this](int player) { enable(type(player)); });
    d.operation("disable", [this](int player) { disable(type(player)); });
}
