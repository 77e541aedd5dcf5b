// How often the test ad service lets an interstitial through, as real mediation services pace
// theirs: a gap between two, a quiet start to each session, none until the player has played a
// level, none around leaving or coming back to the window, none over screens named as quiet.
// The rules are settings of the build (assets/config/app.json), read by `fromConfig`.
#pragma once

#include <string>
#include <vector>

namespace platform {

class AppConfig;

struct PacingRules {
    bool enabled = true;
    double minGapSeconds = 120.0;       // from one interstitial shown to the next
    double sessionGraceSeconds = 60.0;  // none this long after the session starts
    double focusQuietSeconds = 5.0;     // none this long after the window is left or taken back
    // Requests from these scene indices come only once a level has ended; none is shown before
    // the first of them arrives. Empty: no such wait.
    std::vector<int> levelEndIndices{3, 4};
    // Object paths ("MenusUI/SettingsScreen"): none while one of them is showing.
    std::vector<std::string> quietScreens;

    // "adPacing" ("on"/"off"), "adPacingMinGapSeconds", "adPacingSessionGraceSeconds",
    // "adPacingFocusQuietSeconds", "adPacingLevelEndIndices" ("3,4"), "adPacingQuietScreens"
    // (comma separated paths). A bad number is logged and keeps the default.
    static PacingRules fromConfig(const AppConfig& config);
};

class InterstitialPacing {
public:
    explicit InterstitialPacing(PacingRules rules = {}) : rules_(std::move(rules)) {}
    const PacingRules& rules() const { return rules_; }

    void advance(double unscaledSeconds);
    void noteWindowAway(bool away);
    void noteShown() { sinceShown_ = 0.0; }
    // Call for every request, shown or not: a level-end request opens the way for later ones.
    void noteRequest(int sceneIndex);

    // Why a request now would not be shown ("" when it may be). `quietScreenShowing` is the name
    // of a quiet screen on view, or "".
    std::string refusal(const std::string& quietScreenShowing) const;

    double sessionSeconds() const { return session_; }

private:
    PacingRules rules_;
    double session_ = 0.0;
    double sinceShown_ = -1.0;  // < 0: none shown yet this session
    double sinceFocusChange_ = -1.0;
    bool away_ = false;
    bool levelPlayed_ = false;
};

}  // namespace platform
