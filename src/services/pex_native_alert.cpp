// The native alert's bridge calls and the store-app rating link.
#include "services/pex_native_alert.h"

#include "platform/system/application.h"
#include "platform/system/url_opener.h"

namespace PexNativePopup {

void PexNativeAlertAndroid::showAlertBox(const std::string& msg) {
    using namespace platform::java;
    JavaObject activity = getStaticObject(kPlayerClass, "currentActivity");
    JavaObject context = activity.callObject("getApplicationContext");
    pexPopup = construct(kNativePopupClass);
    // Without the bridge or the plug-in nothing is shown; the calls above logged why.
    if (activity.valid() && context.valid() && pexPopup.valid()) pexPopup.call("showAlertBox", context, msg);
}

}  // namespace PexNativePopup

void PexNativeRateUs::openNativeRateUs() {
    platform::urlOpener().open("market://details?id=" + platform::application().packageIdentifier());
}

void PexNativePopup_Example::showPopup() { PexNativePopup::PexNativeAlertAndroid::showAlertBox(kTestMessage); }

void PexNativePopup_Example::describe(platform::Describer& d) {
    d.operation("showPopup", [this] { showPopup(); });
    d.operation("openNativeRateUs", [] { PexNativeRateUs::openNativeRateUs(); });
}
