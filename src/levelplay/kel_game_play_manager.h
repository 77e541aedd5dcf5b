// The gameplay manager: starts the chosen level, counts its 500 seconds down and ends it.
#pragma once

#include <vector>

#include "levelplay/rov_level_parameters.h"
#include "platform/scene/scene.h"
#include "platform/time/routine.h"

class KelGamePlayUIManager;
class smoothFollowPosition;
class VehicleCamera;

class KelGamePlayManager : public platform::Component {
    MALLDAY_COMPONENT(KelGamePlayManager)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    int _timerCurrentValue = 0;  // seconds left in the level's countdown
    bool _timerFlag = true;      // the countdown runs; cleared when the level ends or a cut-scene starts
    platform::Ref<KelGamePlayUIManager> _gpUIManager;
    std::vector<ObjectRef> _levelsParms;                        // entry i is the level object of level index i
    ObjectRef _tpPlayer;                                        // the walking character in play
    ObjectRef _vehicle;                                         // the vehicle in play
    platform::Ref<smoothFollowPosition> _tpCamera;              // the mouse-look camera sits on its object
    platform::Ref<VehicleCamera> _driveCamera;                  // the driving camera (car, taxi, buggy, motorbike)
    platform::Ref<RovLevelParameters> _currentLevelScript;      // empty until play starts
    bool test = false;                                          // play testLevel whatever level was selected
    int testLevel = 0;

    void KelGamePlayUIManager_OnStartGame();
    void PlayerTriggerHandler_onPlayerRached();
    void CarTriggerHandler_onCarReached();
    void PlayerTriggerHandler_onIntermediateCutScene();
    void TimeOverGameOver();
    void ShowLevelComplete();

    platform::Routine timerCoroutine();
    platform::Routine ShowLevelCmpltCR();
    platform::Routine CutSceneEndCR(int cutSceneTime);
    platform::Routine IntermediateCutSceneEndCR(int cutSceneTime);

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

    // Whether a destination or a failure has decided the level (it ends only once).
    bool levelDecided() const { return levelDecided_; }

private:
    // The first destination or failure decides the level; true only for that first report.
    bool decideLevel();
    void placeAtMarker(platform::SceneObject& object, const platform::SceneObject& marker);
    void setMainCameraEnabled(bool enabled);

    bool levelDecided_ = false;
};
