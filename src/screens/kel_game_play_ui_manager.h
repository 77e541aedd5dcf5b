// The gameplay HUD: the objective dialog that starts play, the in-play layer with its countdown,
// pause and objectives buttons and parking progress, and every in-game dialog's buttons.
#pragma once

#include <string>

#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

class KelGamePlayUIManager : public platform::Component {
    MALLDAY_COMPONENT(KelGamePlayUIManager)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The HUD of the loaded gameplay scene; set on its first frame, never cleared.
    static inline platform::Ref<KelGamePlayUIManager> instance;
    // Raised when the player confirms the level-start objective.
    static inline platform::StaticEvent<> OnStartGame;
    // The vehicle in play's parking flag, which fills the parking meter: the vehicle shows it here
    // on waking. Empty without a vehicle, and the meter is then left as it stands.
    static inline platform::TrackedPtr<const bool> vehicleParking;

    ObjectRef _objectiveScreen;                  // level-start objective dialog
    ObjectRef _pauseScreen;                      // pause dialog
    ObjectRef _levelFailScreen;                  // opened by the gameplay manager when the level fails
    ObjectRef _levelCompltScreen;                // opened by the gameplay manager when the level is complete
    ObjectRef _rateUsScreen;                     // may open over the level-complete dialog
    ObjectRef _loadingScreen;                    // shown from a scene-changing press until the next scene
    ObjectRef _mainUI;                           // the in-play layer
    ObjectRef _objectivesBtnScreen;              // the objective reminder, opened during play
    ObjectRef _shoppingTipText;                  // shown by the trigger handlers and the shopping tap
    ObjectRef _parkingImage;                     // its image fills while the vehicle stands in the bay
    platform::Ref<platform::UiText> _timerText;  // the countdown the player reads
    // What the player reads to know how far the next target is, how well the level went and why it failed.
    platform::Ref<platform::UiText> _distanceText;     // metres to the next target, beside the countdown
    ObjectRef _levelCompleteStars;                     // children Star1..Star3 of the complete dialog
    platform::Ref<platform::UiText> _levelFailReason;  // the fail dialog's line saying what happened

    enum class FailReason { timeUp, someoneHit };

    // The countdown as the player reads it: the plain decimal number of seconds left.
    void updateTimeUI(int timeValue);
    // What the countdown widget shows ("" without one).
    std::string timerText() const { return _timerText ? _timerText->text : std::string(); }

    // The complete dialog's stars: the first `stars` of Star1..Star3 filled, the rest hollow.
    void showLevelStars(int stars);
    // The fail dialog's line: "Time's up!" or "Someone was hit!".
    void showFailReason(FailReason reason);

    void PauseBtnClicked();
    void ObjectivesScreenBtnClicked();
    // The objective dialog's OK: close it, show the in-play layer and start play.
    void KelObjectiveControl_OnOKClicked();
    void KelLevelFail_OnBtnClicked(platform::UiButton& btn);      // by KelLevelFail::Button
    void KelLevelComplete_OnBtnClicked(platform::UiButton& btn);  // by KelLevelComplete::Button
    void KelPause_OnBtnClicked(platform::UiButton& btn);          // by KelPause::Button
    void KelRateUS_OnBtnClicked(platform::UiButton& btn);         // by KelRateUS::Button

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onFrame() override;
    // Leaving the game during play opens the pause dialog, so the countdown waits for the player.
    void onAppPause(bool paused) override;
    void describe(platform::Describer& d) override;

private:
    void pauseGame();  // stops the clock and opens the pause dialog: no click, no interstitial
    void updateDistanceUI();
    void leaveFor(const char* scene);
};
