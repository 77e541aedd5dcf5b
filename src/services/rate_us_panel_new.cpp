// Star choice, submit, feedback mail and the thank-you message.
#include "services/rate_us_panel_new.h"

#include <string_view>

#include "platform/engine/engine.h"
#include "platform/net/url_escape.h"
#include "platform/store/store.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "services/cross_promotion_server_controller.h"

// Takes a star choice, lights the stars up to it and reveals the two answer buttons, which stay
// hidden until then. The choice is kept in totalStars, and submitting reads it to pick between a
// thank-you message and the store page. The thank-you component is a timer of its own: it lets
// game time run, counts up to its limit, then stops game time and hides its object.
void RateUsPanelNew::onWake() {
    if (yesBTN) yesBTN->setActive(false);
    if (noBTN) noBTN->setActive(false);
    Disble_FillStars();
}

void RateUsPanelNew::Check_Star_Count(int num) {
    // Clearing first lets a lower choice put out the stars of a higher one.
    Disble_FillStars();
    // Choices count from 0. A number outside 0 to 4 leaves the stars dark but keeps the earlier
    // totalStars and buttons.
    if (num >= 0 && num <= 4) Enable_Star_Fill_Image(num);
}

void RateUsPanelNew::Enable_Star_Fill_Image(int num) {
    // The fourth star arrives as 3 and is stored as 4, which is enough for the store page.
    totalStars = num + 1;
    if (yesBTN) yesBTN->setActive(true);
    if (noBTN) noBTN->setActive(true);
    // Also bounded by the list, so a panel with fewer star images lights those it has.
    for (int i = 0; i <= num && i < int(fillStars.size()); ++i)
        if (fillStars[std::size_t(i)]) fillStars[std::size_t(i)]->setActive(true);
}

void RateUsPanelNew::Disble_FillStars() {
    for (auto& star : fillStars)
        if (star) star->setActive(false);
}

void RateUsPanelNew::SendEmail_Or_Open_PlayStore() {
    // Written before the rating is looked at, so a submission with no star chosen also counts as
    // rated.
    platform::settings().setInt(kHasRatedKey, 1);
    if (playClick) playClick();
    if (totalStars >= 1 && totalStars <= 3) {
        if (ThankYouMessage) ThankYouMessage->setActive(true);
    } else if (totalStars >= 4 && totalStars <= 5) {
        // A configured base address wins over the built-in one; the package identifier is appended
        // directly, so the base must end where the identifier begins.
        std::string storeBase =
            platform::appConfig().get("storeAppPageWebBase", CrossPromotionServerController::kDefaultStoreBase);
        platform::urlOpener().open(storeBase + platform::application().packageIdentifier());
    }
}

void RateUsPanelNew::SendEmail() {
    platform::urlOpener().open("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

std::string RateUsPanelNew::MyEscapeURL(const std::string& url) {
    std::string escaped = platform::escapeUrl(url);
    std::string out;
    // Each plus sign of the escaped text becomes %20, so "a+b" turns into "a%20b"; other
    // characters are copied one by one.
    for (char c : escaped) out += c == '+' ? std::string_view("%20") : std::string_view(&c, 1);
    return out;
}

void RateUsPanelNew::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, email, subject, body, hollowStars, fillStars, yesBTN, noBTN, ThankYouMessage, totalStars);
    d.operation("Check_Star_Count", [this](int num) { Check_Star_Count(num); });
    d.operation("Disble_FillStars", [this] { Disble_FillStars(); });
    d.operation("SendEmail_Or_Open_PlayStore", [this] { SendEmail_Or_Open_PlayStore(); });
    d.operation("SendEmail", [this] { SendEmail(); });
}

// Game time must run for the countdown in onFrame to advance.
void ThankYouScript::onFirstFrame() { platform::clock().setTimeScale(1.0); }

void ThankYouScript::onFrame() {
    // With a limit of 2, a start at 0 and frames of 0.5, four frames fill the timer and the fifth
    // closes the message.
    if (OffTime > currentTime) {
        currentTime += float(platform::clock().deltaTime());
    } else {
        platform::clock().setTimeScale(0.0);
        object().setActive(false);
    }
}

void ThankYouScript::describe(platform::Describer& d) { MALLDAY_FIELDS(d, OffTime, currentTime); }
