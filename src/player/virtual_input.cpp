// The registry's maps and the by-name reads.
#include "player/virtual_input.h"

// Keeps sticks and buttons in two separate static maps and answers reads by name from them.
// Lookups go through analog() and button(), which reduce a missing name and a vanished control to
// null. GetAxisRaw and GetButton consult both maps, the other reads just one. The transparent
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, platform::TrackedPtr<const VirtualInput::Stick>, std::less<>> VirtualInput::analogs;
std::map<std::string, platform::TrackedPtr<const VirtualInput::Button>, std::less<>> VirtualInput::buttons;

void VirtualInput::addAxis(const std::string& axisName, platform::TrackedPtr<const Stick> analog) {
    // Assignment replaces the earlier control, which does not come back when the new one is
    // removed.
    analogs[axisName] = analog;
}
void VirtualInput::addButton(const std::string& buttonName, platform::TrackedPtr<const Button> button) {
    buttons[buttonName] = button;
}

// True means that an entry existed, even if its control is already gone.
bool VirtualInput::RemoveAxis(std::string_view axisName) {
    auto it = analogs.find(axisName);
    if (it == analogs.end()) return false;
    analogs.erase(it);
    return true;
}

bool VirtualInput::RemoveButton(std::string_view buttonName) {
    auto it = buttons.find(buttonName);
    if (it == buttons.end()) return false;
    buttons.erase(it);
    return true;
}

const VirtualInput::Stick* VirtualInput::analog(std::string_view name) {
    auto it = analogs.find(name);
    return it == analogs.end() ? nullptr : it->second.get();
}

const VirtualInput::Button* VirtualInput::button(std::string_view name) {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second.get();
}

float VirtualInput::GetAxis(std::string_view axisName) {
    const Stick* a = analog(axisName);
    // The name is passed on because one stick is registered under several names and must know
    // which is asked for.
    return a ? a->GetAxis(axisName) : 0.0f;
}

float VirtualInput::GetAxisRaw(std::string_view axisName) {
    if (const Stick* a = analog(axisName)) {
        float raw = a->GetAxisRaw(axisName);
        // A centred stick falls through, so a held button of the same name can still give 1.
        if (raw != 0.0f) return raw;
    }
    if (const Button* b = button(axisName)) return b->held() ? 1.0f : 0.0f;
    return 0.0f;
}

bool VirtualInput::GetButton(std::string_view buttonName) {
    // A button that is not held does not hide a stick's double tap under the same name.
    if (const Button* b = button(buttonName); b && b->held()) return true;
    const Stick* a = analog(buttonName);
    return a && a->GetButton(buttonName);
}

// Sticks offer no edges, so a name served by a stick alone reads false here.
bool VirtualInput::GetButtonDown(std::string_view buttonName) {
    const Button* b = button(buttonName);
    return b && b->pressedNow();
}

bool VirtualInput::GetButtonUp(std::string_view buttonName) {
    const Button* b = button(buttonName);
    return b && b->releasedNow();
}

// Unlike GetButton, this ignores a stick's double tap.
bool VirtualInput::GetKey(std::string_view name) {
    const Button* b = button(name);
    return b && b->held();
}

bool VirtualInput::GetKeyDown(std::string_view name) {
    const Button* b = button(name);
    return b && b->pressedNow();
}

bool VirtualInput::GetKeyUp(std::string_view name) {
    const Button* b = button(name);
    return b && b->releasedNow();
}

void VirtualInput::Clear() {
    analogs.clear();
    buttons.clear();
}
