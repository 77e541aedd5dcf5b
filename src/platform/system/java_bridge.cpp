// The desktop's answers to the Java bridge calls the game makes.
#include "platform/system/java_bridge.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace platform::java {

namespace {
// Answers the game's Java calls by comparing class and method names as text, with no Java running.
// An alert takes a fixed route: getStaticObject gives the activity, callObject turns it into the
// context, construct makes the pop-up, and call needs both. An unknown name is logged and gives an
// empty object or false, and an empty object passed along the route fails the same way.
constexpr std::string_view kActivityClass = "android.app.Activity";
constexpr std::string_view kContextClass = "android.content.Context";
// Off until setDialogsShown, so by default an alert is just recorded and logged.
bool dialogsShown = false;
std::vector<std::string>& alerts() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

JavaObject getStaticObject(std::string_view className, std::string_view field) {
    if (className == kPlayerClass && field == "currentActivity") return JavaObject(std::string(kActivityClass));
    logError("java bridge: no static field " + std::string(field) + " on " + std::string(className));
    return {};
}

JavaObject construct(std::string_view className) {
    if (className == kNativePopupClass) return JavaObject(std::string(className));
    logError("java bridge: class " + std::string(className) + " is not present");
    return {};
}

JavaObject JavaObject::callObject(std::string_view method) const {
    if (className_ == kActivityClass && method == "getApplicationContext")
        return JavaObject(std::string(kContextClass));
    logError("java bridge: no method " + std::string(method) + " on " +
             (className_.empty() ? "an empty object" : className_));
    return {};
}

bool JavaObject::call(std::string_view method, const JavaObject& context, const std::string& text) const {
    if (className_ != kNativePopupClass || method != "showAlertBox" || context.className() != kContextClass) {
        logError("java bridge: no method " + std::string(method) + " on " +
                 (className_.empty() ? "an empty object" : className_));
        return false;
    }
    // Recorded before the dialog is tried, so a dialog that fails to open is logged but the call
    // still returns true.
    alerts().push_back(text);
    logInfo("native alert: " + text);
    if (dialogsShown && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Mall Day", text.c_str(), nullptr) != 0)
        logError(std::string("native alert could not be shown: ") + SDL_GetError());
    return true;
}

void setDialogsShown(bool shown) { dialogsShown = shown; }
// Refers to the live list: later alerts appear in it and clearAlerts empties it.
const std::vector<std::string>& alertsShown() { return alerts(); }
void clearAlerts() { alerts().clear(); }

}  // namespace platform::java
