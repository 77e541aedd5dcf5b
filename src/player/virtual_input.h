// The on-screen controls' registry: sticks and buttons found by name, read by name every frame.
//
// Controls register themselves on their first frame and stay until another control takes the
// name or the entry is removed; the registry outlives scenes. A name nobody registered reads as
// 0 or false. Entries are handles: a control destroyed with its scene reads as absent.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/ref.h"

class VirtualAnalog;
class VirtualButton;

class VirtualInput {
public:
    VirtualInput() = delete;

    // Register or replace.
    static void AddAxis(const std::string& axisName, VirtualAnalog* analog);
    static void AddButton(const std::string& buttonName, VirtualButton* button);
    // False when nothing was registered under the name.
    static bool RemoveAxis(std::string_view axisName);
    static bool RemoveButton(std::string_view buttonName);

    // The stick's value with its dead zone; 0 when no stick serves the name.
    static float GetAxis(std::string_view axisName);
    // The stick's raw value (-1, 0, 1) if not 0; else 1 while a button of that name is held.
    static float GetAxisRaw(std::string_view axisName);
    // A held button of that name, or else a stick whose button (double tap) is pressed.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // Empties the registry (tests, tools).
    static void Clear();

private:
    static VirtualAnalog* analog(std::string_view name);
    static VirtualButton* button(std::string_view name);

    static std::map<std::string, platform::Ref<VirtualAnalog>, std::less<>> analogs;
    static std::map<std::string, platform::Ref<VirtualButton>, std::less<>> buttons;
};
