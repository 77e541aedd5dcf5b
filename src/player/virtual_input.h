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

class VirtualInput {
public:
    VirtualInput() = delete;

    // What the registry reads of a stick and of a button: the controls implement these faces and
    // register themselves, so the registry never needs their types.
    class Stick {
    public:
        virtual float GetAxis(std::string_view axisName) const = 0;
        virtual float GetAxisRaw(std::string_view axisName) const = 0;
        virtual bool GetButton(std::string_view name) const = 0;

    protected:
        ~Stick() = default;
    };
    // A button's three flags, read where the button keeps them.
    class Button {
    public:
        bool held() const { return *held_; }                // held now
        bool pressedNow() const { return *pressedNow_; }    // for one frame after the press is first seen
        bool releasedNow() const { return *releasedNow_; }  // for one frame after the release is first seen

    protected:
        Button(const bool& held, const bool& pressedNow, const bool& releasedNow)
            : held_(&held), pressedNow_(&pressedNow), releasedNow_(&releasedNow) {}
        ~Button() = default;

    private:
        const bool* held_;
        const bool* pressedNow_;
        const bool* releasedNow_;
    };

    // Register or replace; a control destroyed with its scene reads as absent.
    template <class Control>
    static void AddAxis(const std::string& axisName, Control* analog) {
        addAxis(axisName,
                analog ? platform::TrackedPtr<const Stick>(analog, *analog) : platform::TrackedPtr<const Stick>());
    }
    template <class Control>
    static void AddButton(const std::string& buttonName, Control* button) {
        addButton(buttonName,
                  button ? platform::TrackedPtr<const Button>(button, *button) : platform::TrackedPtr<const Button>());
    }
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
    static void addAxis(const std::string& axisName, platform::TrackedPtr<const Stick> analog);
    static void addButton(const std::string& buttonName, platform::TrackedPtr<const Button> button);
    static const Stick* analog(std::string_view name);
    static const Button* button(std::string_view name);

    static std::map<std::string, platform::TrackedPtr<const Stick>, std::less<>> analogs;
    static std::map<std::string, platform::TrackedPtr<const Button>, std::less<>> buttons;
};
