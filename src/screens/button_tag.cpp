// Button tags: whole decimal numbers only, anything else logged and ignored.
#include "screens/button_tag.h"

#include <charconv>
#include <string>

#include "platform/base/log.h"

// Parses the whole tag with from_chars and writes the caller's tag only on success, so a failed
// read leaves it unchanged.
bool readButtonTag(const platform::SceneObject& button, std::string_view who, int& tag) {
    const std::string& text = button.tag();
    const char* end = text.data() + text.size();
    int value = 0;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at trailing text: "3x" gives 3 with no error, but stops before the
    // end.
    if (text.empty() || error != std::errc() || stop != end) {
        platform::logError(std::string(who) + ": button " + button.path() + " has the tag '" + text +
                           "', not a number; the press does nothing");
        return false;
    }
    tag = value;
    return true;
}
