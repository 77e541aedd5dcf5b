// The gameplay HUD: the objective dialog that starts play, the countdown, the end dialogs.
#pragma once

#include <string>

#include "platform/events/events.h"
#include "platform/scene/scene.h"

class KelGamePlayUIManager : public platform::Component {
    MALLDAY_COMPONENT(KelGamePlayUIManager)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The HUD of the loaded gameplay scene; set on its first frame.
    static inline platform::Ref<KelGamePlayUIManager> instance;
    // Raised when the player confirms the level-start objective.
    static inline platform::StaticEvent<> OnStartGame;

    ObjectRef _ObjectiveScreen;    // level-start objective dialog
    ObjectRef _LevelFailScreen;    // opened by the gameplay manager when the level fails
    ObjectRef _LevelCompltScreen;  // opened by the gameplay manager when the level is complete
    ObjectRef _RateUsScreen;       // may open over the level-complete dialog
    ObjectRef _mainUI;             // the in-play layer
    ObjectRef _shoppingTipText;    // the shopping tip, shown while the player stands at a shop stop
    ObjectRef _parkingImage;       // parking progress: an image filled while the vehicle is in a bay

    // The countdown as the player reads it: the plain decimal number of seconds left.
    void updateTimeUI(int timeValue);
    const std::string& timerText() const { return timerText_; }

    // The objective dialog's OK: close it, show the in-play layer and start play.
    void KelObjectiveControl_OnOKClicked();

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void showParkingProgress();
    std::string timerText_;
};
