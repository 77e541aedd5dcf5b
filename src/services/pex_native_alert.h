// The native alert through the maker's Java pop-up plug-in, and the store app's page of this game.
#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "platform/system/java_bridge.h"

namespace PexNativePopup {

class PexNativeAlertAndroid {
public:
    static inline platform::java::JavaObject pexPopup;  // the plug-in object of the latest alert
    static void showAlertBox(const std::string& msg);
};

class PexNativeAlert {
public:
    static void showAlertBox(const std::string& msg) { PexNativeAlertAndroid::showAlertBox(msg); }
};

}  // namespace PexNativePopup

class PexNativeRateUs {
public:
    static void openNativeRateUs();
};

// A one-button sample that shows a test alert.
class PexNativePopup_Example : public platform::Component {
    MALLDAY_COMPONENT(PexNativePopup_Example)
public:
    static constexpr const char* kTestMessage = "This is a test alert from the native pop-up plug-in.";
    void showPopup();
    void describe(platform::Describer& d) override;
};
