// What of the game the automation driver may reach: its statics and its service reports.
#include "app/automation/driver.h"
#include "platform/ads/test_ads.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"
#include "state/kel_session_manager.h"

namespace automation {

void registerGameAutomation(Driver& driver) {
    driver.statics().addInt("KelSessionManager._selectedLvl", KelSessionManager::_selectedLvl, 0,
                            KelConstants::TOTAL_LEVELS - 1);
    driver.statics().add("KelConstants.TOTAL_LEVELS", [] { return json(KelConstants::TOTAL_LEVELS); });

    driver.addCommand("analytics", [](const Request&, json& reply) {
        reply["events"] = PexAnalyticsManager::instance().sentEvents();
    });
    // Interstitial requests by location index, in order; how the next test ad ends comes from
    // adOutcome, and "holdSeconds" keeps each card up that long first (0: it ends at once).
    driver.addCommand("ads", [&driver](const Request& r, json& reply) {
        if (auto hold = r.optionalNumber("holdSeconds", 0.0, 3600.0)) platform::testAds().setScriptedHoldSeconds(*hold);
        reply["interstitials"] = PexAdsManager::instance().interstitialRequests();
        reply["adOutcome"] = driver.adOutcome;
        const platform::TestAds& ads = platform::testAds();
        json shown = json::array();
        for (const auto& s : ads.history())
            shown.push_back(
                {{"kind", s.kind}, {"sceneIndex", s.sceneIndex}, {"placement", s.placement}, {"outcome", s.outcome}});
        reply["shown"] = std::move(shown);
        reply["banner"] = ads.bannerVisible();
        reply["card"] = ads.currentCard();
        reply["holdSeconds"] = ads.scriptedHoldSeconds();
    });
}

}  // namespace automation
