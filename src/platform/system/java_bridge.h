// A stand-in for the Android Java bridge: the few classes, fields and methods the game reaches
// through it, served on the desktop. On Android these calls become JNI calls.
//
// Served: the player class's static field "currentActivity", the activity's
// "getApplicationContext", and the native pop-up plug-in class
// "com.pex.tamsel.pexnativepopup.PexNativePopup" (constructor, "showAlertBox"(context, message)).
// An alert is a real system dialog in a window, and logged and recorded when headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::java {

inline constexpr std::string_view kPlayerClass = "com.mallday.player.GamePlayer";
inline constexpr std::string_view kNativePopupClass = "com.pex.tamsel.pexnativepopup.PexNativePopup";

// A reference to a Java object: its class, or empty when the bridge had nothing to give.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    bool valid() const { return !className_.empty(); }
    const std::string& className() const { return className_; }

    // Calls a method returning an object; an empty object when the class has no such method.
    JavaObject callObject(std::string_view method) const;
    // Calls a method returning nothing with (context, text); false when there is no such method.
    bool call(std::string_view method, const JavaObject& context, const std::string& text) const;

private:
    std::string className_;
};

// A static object field of a class ("currentActivity"); empty when not served.
JavaObject getStaticObject(std::string_view className, std::string_view field);
// A new object by the class's no-argument constructor; empty when the class is not present.
JavaObject construct(std::string_view className);

// Whether alerts open a system dialog (a window is up) or are only logged and recorded.
void setDialogsShown(bool shown);
// Every alert message shown, in order.
const std::vector<std::string>& alertsShown();
void clearAlerts();

}  // namespace platform::java
