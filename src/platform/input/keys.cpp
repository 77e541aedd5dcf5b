// Key names both ways.
#include "platform/input/keys.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// clang-format off (kept as a table)
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "unknown",   "a",          "b",        "c",         "d",           "e",
    "f",         "g",          "h",        "i",         "j",           "k",
    "l",         "m",          "n",        "o",         "p",           "q",
    "r",         "s",          "t",        "u",         "v",           "w",
    "x",         "y",          "z",        "0",         "1",           "2",
    "3",         "4",          "5",        "6",         "7",           "8",
    "9",         "space",      "return",   "escape",    "tab",         "backspace",
    "delete",    "insert",     "home",     "end",       "page up",     "page down",
    "left",      "right",      "up",       "down",      "left shift",  "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "f1",          "f2",
    "f3",        "f4",         "f5",       "f6",        "f7",          "f8",
    "f9",        "f10",        "f11",      "f12",       "-",           "=",
    ",",         ".",          "/",        "`",         "mouse right", "mouse middle",
    // A pad's buttons, in the order of Key::PadA...
    "pad a", "pad b", "pad x", "pad y", "pad back", "pad guide", "pad start", "pad left stick",
    "pad right stick", "pad left shoulder", "pad right shoulder", "pad up", "pad down", "pad left",
    "pad right", "pad left trigger", "pad right trigger",
};
// clang-format on

}  // namespace

// Lowers the name, tries the two aliases, then searches kNames. An entry's position there is the
// key's number: "B" becomes "b", found at 2, which is Key::B. A key added to the enum therefore
// needs its name at the same place in the table.
Key keyFromName(std::string_view name) {
    std::string lower;
    lower.reserve(name.size());
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char c : name) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "enter") return Key::Return;
    if (lower == "esc") return Key::Escape;
    for (int i = 1; i < kKeyCount; ++i)
        if (kNames[std::size_t(i)] == lower) return Key(i);
    return Key::Unknown;
}

// Both tests rest on the order of the enum: keyboard keys stand before MouseRight, and pad keys
// run from PadA to the end.
bool isKeyboardKey(Key key) { return key > Key::Unknown && key < Key::MouseRight; }
bool isPadKey(Key key) { return key >= Key::PadA && key < Key::Count; }

// A number outside the table gives "unknown". The view points into the constant table, so it stays
// valid.
std::string_view keyName(Key key) {
    int i = int(key);
    return i >= 0 && i < kKeyCount ? kNames[std::size_t(i)] : kNames[0];
}

}  // namespace platform
