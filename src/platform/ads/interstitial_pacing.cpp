// The pacing rules and their reading from the build's settings.
#include "platform/ads/interstitial_pacing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/base/log.h"
#include "platform/system/app_config.h"

namespace platform {

namespace {

// Decides whether an interstitial may be shown now, from rules read out of the build's settings.
// fromConfig() fills the rules, keeping a default where a number of seconds is missing or bad.
// advance() moves the timers on, the note calls record what happened, and refusal() only reads
// that state, so it is right only if the caller keeps feeding it time, window changes, requests
// and shown ads.
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(0, item.find_first_not_of(" \t"));
        // For an item of blanks only, the line above has already emptied it; the search then gives
        // npos, and npos + 1 is 0, so this erase is harmless. " 3, ,4" yields "3" and "4".
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

void readSeconds(const AppConfig& config, const char* key, double& value) {
    std::string text = config.get(key);
    if (text.empty()) return;
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up, so "120s" is refused and not read as 120. The finite check
    // is needed because from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed) || parsed < 0.0 ||
        parsed > 86400.0) {
        logError(std::string("ad pacing: '") + key + "' is not a number of seconds (0-86400): '" + text +
                 "'; keeping " + std::to_string(value));
        return;
    }
    value = parsed;
}

}  // namespace

PacingRules PacingRules::fromConfig(const AppConfig& config) {
    PacingRules rules;
    std::string switchText = config.get("adPacing", "on");
    if (switchText != "on" && switchText != "off")
        logError("ad pacing: 'adPacing' is '" + switchText + "', not on or off; pacing stays on");
    rules.enabled = switchText != "off";
    readSeconds(config, "adPacingMinGapSeconds", rules.minGapSeconds);
    readSeconds(config, "adPacingSessionGraceSeconds", rules.sessionGraceSeconds);
    readSeconds(config, "adPacingFocusQuietSeconds", rules.focusQuietSeconds);
    if (std::string indices = config.get("adPacingLevelEndIndices", "3,4"); true) {
        // The setting replaces the default indices and does not add to them. If no item is valid
        // the list stays empty, which lifts the wait for a played level in refusal().
        rules.levelEndIndices.clear();
        for (const std::string& item : commaList(indices)) {
            int index = 0;
            auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
            if (error != std::errc() || end != item.data() + item.size())
                logError("ad pacing: '" + item + "' in 'adPacingLevelEndIndices' is not a scene index; left out");
            else rules.levelEndIndices.push_back(index);
        }
    }
    rules.quietScreens = commaList(config.get("adPacingQuietScreens"));
    return rules;
}

void InterstitialPacing::advance(double unscaledSeconds) {
    // A negative step counts as zero, so the timers never run backwards.
    double dt = std::max(0.0, unscaledSeconds);
    session_ += dt;
    // A negative value means "has not happened yet" and must not be advanced: -1 would climb past
    // zero and then pass for an ad just shown.
    if (sinceShown_ >= 0.0) sinceShown_ += dt;
    if (sinceFocusChange_ >= 0.0) sinceFocusChange_ += dt;
}

void InterstitialPacing::noteWindowAway(bool away) {
    // Repeated reports of the same state are dropped; otherwise each would start the quiet time
    // afresh.
    if (away == away_) return;
    away_ = away;
    sinceFocusChange_ = 0.0;
}

void InterstitialPacing::noteRequest(int sceneIndex) {
    if (std::find(rules_.levelEndIndices.begin(), rules_.levelEndIndices.end(), sceneIndex) != rules_.levelEndIndices.end())
        levelPlayed_ = true;
}

// The first rule that applies gives the reason, so the order decides only the text. With the
// defaults, 200 seconds into a session with a level played, an ad shown 90 seconds ago still
// refuses; at exactly 120 the gap no longer does.
std::string InterstitialPacing::refusal(const std::string& quietScreenShowing) const {
    if (!rules_.enabled) return "";
    if (away_) return "the window is in the background";
    if (sinceFocusChange_ >= 0.0 && sinceFocusChange_ < rules_.focusQuietSeconds)
        return "the window was just left or taken back";
    if (session_ < rules_.sessionGraceSeconds) return "the session is younger than its quiet start";
    if (!levelPlayed_ && !rules_.levelEndIndices.empty()) return "no level has been played yet";
    if (sinceShown_ >= 0.0 && sinceShown_ < rules_.minGapSeconds) return "the last interstitial was too recent";
    if (!quietScreenShowing.empty()) return "'" + quietScreenShowing + "' is showing";
    return "";
}

}  // namespace platform
