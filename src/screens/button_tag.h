// Reading the number a menu or dialog button carries in its tag.
#pragma once

#include <string_view>

#include "platform/scene/scene_object.h"

// The tag of the button's object as a decimal integer. A tag that is not one (empty, "abc", "3x",
// out of range) is a scene mistake: it is logged under `who` and the press is ignored (false).
bool readButtonTag(const platform::SceneObject& button, std::string_view who, int& tag);

// The same read as one of a dialog's named tags (a number the names leave out still reads: the
// handlers say what any other tag does).
template <class Tag>
bool readButtonTag(const platform::SceneObject& button, std::string_view who, Tag& tag) {
    int number = 0;
    if (!readButtonTag(button, who, number)) return false;
    tag = Tag(number);
    return true;
}
