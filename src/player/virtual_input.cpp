// The registry's maps and the by-name reads.
#include "player/virtual_input.h"

#include "player/virtual_analog.h"
#include "player/virtual_button.h"

std::map<std::string, platform::Ref<VirtualAnalog>, std::less<>> VirtualInput::analogs;
std::map<std::string, platform::Ref<VirtualButton>, std::less<>> VirtualInput::buttons;

void VirtualInput::AddAxis(const std::string& axisName, VirtualAnalog* analog) { analogs[axisName] = analog; }
void VirtualInput::AddButton(const std::string& buttonName, VirtualButton* button) { buttons[buttonName] = button; }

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

VirtualAnalog* VirtualInput::analog(std::string_view name) {
    auto it = analogs.find(name);
    return it == analogs.end() ? nullptr : it->second.get();
}

VirtualButton* VirtualInput::button(std::string_view name) {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second.get();
}

float VirtualInput::GetAxis(std::string_view axisName) {
    VirtualAnalog* a = analog(axisName);
    return a ? a->GetAxis(axisName) : 0.0f;
}

float VirtualInput::GetAxisRaw(std::string_view axisName) {
    if (VirtualAnalog* a = analog(axisName)) {
        float raw = a->GetAxisRaw(axisName);
        if (raw != 0.0f) return raw;
    }
    if (VirtualButton* b = button(axisName)) return b->GetRaw() ? 1.0f : 0.0f;
    return 0.0f;
}

bool VirtualInput::GetButton(std::string_view buttonName) {
    if (VirtualButton* b = button(buttonName); b && b->Get()) return true;
    VirtualAnalog* a = analog(buttonName);
    return a && a->GetButton(buttonName);
}

bool VirtualInput::GetButtonDown(std::string_view buttonName) {
    VirtualButton* b = button(buttonName);
    return b && b->GetDown();
}

bool VirtualInput::GetButtonUp(std::string_view buttonName) {
    VirtualButton* b = button(buttonName);
    return b && b->GetUp();
}

bool VirtualInput::GetKey(std::string_view name) {
    VirtualButton* b = button(name);
    return b && b->pressed;
}

bool VirtualInput::GetKeyDown(std::string_view name) {
    VirtualButton* b = button(name);
    return b && b->pressedDown;
}

bool VirtualInput::GetKeyUp(std::string_view name) {
    VirtualButton* b = button(name);
    return b && b->pressedUp;
}

void VirtualInput::Clear() {
    analogs.clear();
    buttons.clear();
}
