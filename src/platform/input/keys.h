// Keys by our own names, independent of the window library.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class Key : std::uint16_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Backquote,
    MouseRight,
    MouseMiddle,  // mouse buttons other than the pointer's, held like keys
    // A game controller's buttons in the standard layout (SDL's game-controller mapping): the face
    // buttons by the letters of that layout (A bottom, B right, X left, Y top), whatever the
    // make prints on them. The triggers count as held past half way.
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadGuide,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};
constexpr int kKeyCount = int(Key::Count);

// Lower-case names: "a".."z", "0".."9", "space", "return" (or "enter"), "escape" (or "esc"),
// "tab", "backspace", "delete", "insert", "home", "end", "page up", "page down", "left", "right",
// "up", "down", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
// "f1".."f12", "-", "=", ",", ".", "/", "`", "mouse right", "mouse middle", and a pad's "pad a",
// "pad b", "pad x", "pad y", "pad back", "pad guide", "pad start", "pad left stick", "pad right
// stick", "pad left shoulder", "pad right shoulder", "pad up", "pad down", "pad left", "pad
// right", "pad left trigger", "pad right trigger". Lookup ignores case; unknown names give
// Key::Unknown.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);
// Keys of the keyboard (not the mouse's, not a pad's).
bool isKeyboardKey(Key key);
bool isPadKey(Key key);

// A game controller's analog controls: sticks -1..1 (x right, y down, as SDL reports them),
// triggers 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kPadAxisCount = int(PadAxis::Count);

}  // namespace platform
