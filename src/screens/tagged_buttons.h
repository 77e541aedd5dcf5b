// The menus' and dialogs' tagged buttons in one table: for each screen, the scene file that holds
// it, the handler its buttons call and each button's object name with its tag. The tags are the
// handlers' named ones (KelPause::Button, KelMenusManager::MenusBtnsTag...); the scene files keep
// the numbers, and docs/screens.md's table lists the same names and numbers.
#pragma once

#include <span>
#include <string_view>

struct TaggedButton {
    std::string_view object;  // the button's object name in the screen
    int tag;                  // the number its "tag" carries
};

struct TaggedScreen {
    std::string_view name;       // the template or screen object, as docs/screens.md names it
    std::string_view scene;      // the scene that holds it
    std::string_view handler;    // the component its buttons call...
    std::string_view operation;  // ...and the operation, with the pressed button
    std::span<const TaggedButton> buttons;
};

std::span<const TaggedScreen> taggedScreens();
