// What of the game the automation driver may reach: its statics and its service reports.
#include "app/automation/driver.h"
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
    // Interstitial requests by location index, in order; how the next test ad ends comes from adOutcome.
    driver.addCommand("ads", [&driver](const Request&, json& reply) {
        reply["interstitials"] = PexAdsManager::instance().interstitialRequests();
        reply["adOutcome"] = driver.adOutcome;
    });
    // The ads manager's stand-in rewarded video ends as the driver says.
    PexAdsManager::rewardedStandInOutcome = driver.adOutcome;
    driver.hooks().adOutcome = [](std::string_view outcome) { PexAdsManager::rewardedStandInOutcome = outcome; };
}

}  // namespace automation
