// The input facility: keys, the pointer, named axes and vibration, rolled once per frame.
//
// The window code feeds events as they arrive (feedKey, feedPointer; see sdl_input_bridge.h);
// beginFrame turns what arrived since the last frame into this frame's state, so every component
// of a frame sees the same presses. A key pressed and released between two frames still counts
// as pressed and released in the next frame.
//
//   if (input().keyPressed("r")) scenes().reload();
//   float v = input().axis("Vertical");
#pragma once

#include <algorithm>
#include <bitset>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/keys.h"
#include "platform/scene/engine_core.h"

namespace platform {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // --- Feeding, from the window code, tests and the automation driver ---
    void feedKey(Key key, bool down);
    void feedKey(std::string_view name, bool down);  // unknown names are logged and ignored
    // The primary pointer (mouse button or the first finger) in window pixels from the top left.
    void feedPointer(glm::vec2 windowPixels, bool down);
    void feedPointerMove(glm::vec2 windowPixels);
    void setWindowSize(glm::ivec2 pixels);
    // Lets go of every key and the pointer (the window lost focus).
    void releaseAll();

    // --- Keys of the player's own choosing ---
    // Each entry turns a key as pressed (a keyboard key, a pad button) into the key everything
    // reads (entries to Key::Unknown silence a key); keys without one read as themselves. Keys held when the map
    // changes are let go. The pressed keys themselves stay readable (physicalKeyPressed), for a
    // screen that asks for a new key and for shortcuts that must not move.
    void setKeyMap(std::map<Key, Key> pressedToRead);
    const std::map<Key, Key>& keyMap() const { return keyMap_; }
    bool physicalKeyPressed(Key key) const;
    // The first keyboard key that went down since the last frame, as pressed; Key::Unknown if none.
    Key firstPhysicalKeyPressed() const;

    // --- Game controllers (fed by the window code; see sdl_input_bridge.h) ---
    // Pad buttons are keys (Key::PadA...), so defineButton, defineAxis and ButtonKeys take them
    // as they take keyboard keys. Sticks and triggers arrive here.
    void feedPadAxis(PadAxis axis, float value);
    float padAxis(PadAxis axis) const;  // this frame; sticks inside the dead zone read 0
    // A named axis also follows a pad control: the value is added up over its bindings
    // (`scale` -1 flips a stick's y to "up is positive") and read beside keys and on-screen
    // sticks, whichever is pushed further.
    void bindPadAxis(std::string_view axisName, PadAxis axis, float scale = 1.0f);
    void setPadsConnected(int count) { padsConnected_ = std::max(0, count); }
    int padsConnected() const { return padsConnected_; }

    // --- Keys, as of this frame ---
    bool keyHeld(Key key) const;
    bool keyPressed(Key key) const;   // went down since the last frame
    bool keyReleased(Key key) const;  // went up since the last frame
    bool keyHeld(std::string_view name) const { return keyHeld(keyFromName(name)); }
    bool keyPressed(std::string_view name) const { return keyPressed(keyFromName(name)); }
    bool keyReleased(std::string_view name) const { return keyReleased(keyFromName(name)); }
    bool anyKeyPressed() const { return pressed_.any(); }

    // --- The pointer, as of this frame ---
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }  // window pixels, y down
    glm::vec2 pointerDelta() const { return pointerDelta_; }        // moved since the last frame
    glm::ivec2 windowSize() const { return windowSize_; }
    glm::vec2 pointerNormalized() const;  // 0..1 across the window, y down
    // The UI sets how window pixels map to its canvas units; until then the pixels are returned.
    void setCanvasConverter(std::function<glm::vec2(glm::vec2)> convert) { toCanvas_ = std::move(convert); }
    glm::vec2 pointerCanvasPosition() const { return toCanvas_ ? toCanvas_(pointerPosition_) : pointerPosition_; }

    // --- Named axes, -1..1 ---
    // "Horizontal" (d / right positive, a / left negative) and "Vertical" (w / up, s / down) are
    // defined from the start. Keys move a smoothed value towards their direction at `sensitivity`
    // units a second, back to 0 at `gravity`, snapping through 0 on a reversal. The value read
    // is the override when one is set, else whichever of the keys and the on-screen stick is
    // pushed further.
    void defineAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative, float sensitivity = 3.0f,
                    float gravity = 3.0f);
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;  // keys as -1, 0 or 1, no smoothing
    // The test and driver hook: holds the axis at `value` until changed or cleared.
    void setAxisOverride(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);
    // On-screen sticks write their value here; it holds until written again (0 on release).
    void setVirtualAxis(std::string_view name, float value);

    // --- Named buttons ---
    // A button is held while any of its keys is held or an on-screen control holds it, so keys,
    // touch controls and the automation driver's key requests reach a control by one name.
    // "Brake" (space) is defined from the start; defining a name again replaces its keys.
    void defineButton(std::string name, std::vector<Key> keys);
    bool hasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }
    bool buttonHeld(std::string_view name) const;
    bool buttonPressed(std::string_view name) const;  // went down since the last frame
    // On-screen controls hold or let go of a button; it takes effect at the next frame.
    void setVirtualButton(std::string_view name, bool held);

    // --- Vibration: counted, and passed to the device hook when there is one (phones) and to
    // the pads that can rumble ---
    void vibrate();
    int vibrationCount() const { return vibrations_; }
    void setVibrationHandler(std::function<void()> handler) { vibrationHandler_ = std::move(handler); }
    void setPadRumble(std::function<void()> rumble) { padRumble_ = std::move(rumble); }

    // Rolls the events that came in since the last frame into this frame's state.
    void beginFrame() override;
    // The same with a frame time of `seconds` for the axes (tests, tools).
    void roll(float seconds);

    static InputSystem* current();

private:
    struct Axis {
        std::vector<Key> positive, negative;
        float sensitivity = 3.0f, gravity = 3.0f;
        float value = 0.0f;  // smoothed keyboard value
        std::vector<std::pair<PadAxis, float>> pad;  // pad controls and their scales
    };
    float padValue(const Axis& a) const;
    float keyDirection(const Axis& a) const;
    struct Button {
        std::vector<Key> keys;
        bool virtualHeld = false;            // as the on-screen control left it
        bool virtualDown = false;            // pressed on screen since the last frame (down and up count)
        bool held = false, pressed = false;  // this frame
    };

    std::bitset<kKeyCount> live_, downs_, ups_;         // as fed, since the last frame
    std::bitset<kKeyCount> held_, pressed_, released_;  // this frame
    std::bitset<kKeyCount> physicalDowns_, physicalPressed_;  // keyboard keys as pressed, before the map
    std::map<Key, Key> keyMap_;
    float livePad_[kPadAxisCount] = {}, pad_[kPadAxisCount] = {};
    bool triggerHeld_[2] = {};  // left, right: past half way, as fed
    int padsConnected_ = 0;
    bool livePointer_ = false, pointerDown_ = false, pointerUp_ = false;
    glm::vec2 livePosition_{0.0f};
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    glm::vec2 pointerPosition_{0.0f}, pointerDelta_{0.0f};
    glm::ivec2 windowSize_{1280, 720};
    std::function<glm::vec2(glm::vec2)> toCanvas_;

    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, float, std::less<>> overrides_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, Button, std::less<>> buttons_;

    int vibrations_ = 0;
    std::function<void()> vibrationHandler_, padRumble_;
    InputSystem* previous_ = nullptr;
};

// Adds the input system to the engine; the newest one is what input() answers with.
InputSystem* installInput(EngineCore& engine);
// The running input system; without one, a quiet stand-in that reads nothing (logged once).
InputSystem& input();

}  // namespace platform
