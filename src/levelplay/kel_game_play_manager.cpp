// Start of play, the countdown, cut-scenes and the two ways a level ends.
#include "levelplay/kel_game_play_manager.h"

#include "levelplay/level_stars.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_player_trigger_handler.h"
#include "levelplay/switch_state.h"
#include "platform/cameras/mouse_look_camera.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "player/smooth_follow_position.h"
#include "player/vehicle_camera.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "state/kel_constants.h"
#include "state/kel_game_economy.h"
#include "state/kel_session_manager.h"

using platform::Routine;
using Sound = KelSoundManager::SoundName;
using Location = PexAdsManager::PexCBLocation;
using Event = PexAnalyticsManager::PexAnalyticsEvent;

namespace {
// Does nothing when no sound manager exists, so callers need no check of their own.
void playSound(Sound sound) {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(sound);
}
// A missing vehicle, or one without a RovCarTriggerHandler, comes back as character. Both switches
// on this result treat that as "no vehicle to handle", so no null check is needed before calling.
SwitchState::type vehicleTypeOf(const platform::SceneObject* vehicle) {
    auto* handler = vehicle ? vehicle->getComponent<RovCarTriggerHandler>() : nullptr;
    return handler ? handler->vehicleType : SwitchState::type::character;
}
}  // namespace

// These events belong to their classes, not to one object, and would keep a pointer to this
// manager after it is switched off. Each subscription added here needs its matching unsubscribe in
// onDisable.
void KelGamePlayManager::onEnable() {
    KelGamePlayUIManager::OnStartGame.subscribe(this, &KelGamePlayManager::KelGamePlayUIManager_OnStartGame);
    RovPlayerTriggerHandler::onPlayerRached.subscribe(this, &KelGamePlayManager::PlayerTriggerHandler_onPlayerRached);
    RovCarTriggerHandler::onCarReached.subscribe(this, &KelGamePlayManager::CarTriggerHandler_onCarReached);
    RovPlayerTriggerHandler::onIntermediateCutScene.subscribe(
        this, &KelGamePlayManager::PlayerTriggerHandler_onIntermediateCutScene);
}

void KelGamePlayManager::onDisable() {
    KelGamePlayUIManager::OnStartGame.unsubscribe(this, &KelGamePlayManager::KelGamePlayUIManager_OnStartGame);
    RovPlayerTriggerHandler::onPlayerRached.unsubscribe(this, &KelGamePlayManager::PlayerTriggerHandler_onPlayerRached);
    RovCarTriggerHandler::onCarReached.unsubscribe(this, &KelGamePlayManager::CarTriggerHandler_onCarReached);
    RovPlayerTriggerHandler::onIntermediateCutScene.unsubscribe(
        this, &KelGamePlayManager::PlayerTriggerHandler_onIntermediateCutScene);
}

// Both endings leave the time scale at 0, so a manager starting after one of them has to set the
// clock going again.
void KelGamePlayManager::onFirstFrame() {
    platform::clock().setTimeScale(1);
    // Must come before the time limit is read, which is looked up by the selected level. The
    // override writes the shared selection, so unlocking, stars and analytics also count for
    // testLevel.
    if (test) KelSessionManager::_selectedLvl = testLevel;
    platform::clock().setTargetFrameRate(300);
    _timerCurrentValue = KelGameEconomy::timeLimit(KelSessionManager::_selectedLvl);
    // The name matters: IntermediateCutSceneEndCR asks for the same string to learn whether the
    // countdown still runs.
    startRoutine("timerCoroutine", timerCoroutine());
}

// Each pass waits a second, then takes one off: from 3 the display goes 2, 1, 0 and the third pass
// fails the level. Once the flag is found cleared the routine ends for good, so resuming the count
// later may need a new one.
Routine KelGamePlayManager::timerCoroutine() {
    while (_timerFlag) {
        co_await platform::waitSeconds(1);
        // A destination or a cut-scene reached during the wait stops the count at once: the
        // second under way is not counted, so a level just completed can never fail on time.
        if (!_timerFlag) break;
        _timerCurrentValue -= 1;
        if (_gpUIManager) _gpUIManager->updateTimeUI(_timerCurrentValue);
        // The test is for exactly 0, which a positive limit reaches in steps of one. The display
        // has already been given the 0 by then, and clearing the flag ends the loop once
        // TimeOverGameOver returns.
        if (_timerCurrentValue == 0) {
            _timerFlag = false;
            TimeOverGameOver();
        }
    }
}

// Turns the selected index into a live level: activates its object, then hands its character and
// vehicle to the switcher and the cameras. On either early return _currentLevelScript has no
// usable record, and the endings then play no cut-scene.
void KelGamePlayManager::KelGamePlayUIManager_OnStartGame() {
    platform::clock().setTimeScale(1);
    playSound(Sound::GPMusic);

    int level = KelSessionManager::_selectedLvl;
    // The range is checked before the list is indexed, since a negative index cast to size_t would
    // become a huge one. The index can also lie past the end, because ShowLevelComplete moves it
    // on after the last level too.
    if (level < 0 || level >= int(_levelsParms.size()) || !_levelsParms[std::size_t(level)]) {
        platform::logError("no level object for level index " + std::to_string(level));
        return;
    }
    platform::SceneObject& levelObject = *_levelsParms[std::size_t(level)];
    levelObject.setActive(true);
    _currentLevelScript = levelObject.getComponent<RovLevelParameters>();
    if (!_currentLevelScript) {
        platform::logError("level object " + levelObject.path() + " has no RovLevelParameters");
        return;
    }
    RovLevelParameters& record = *_currentLevelScript;
    SwitchState* switcher = SwitchState::instance.get();

    // A record without a character leaves _tpPlayer as it was, and the marker below then places
    // that one.
    if (record._character) {
        _tpPlayer = record._character;
        _tpPlayer->setActive(true);
        if (switcher) switcher->pCharacter = _tpPlayer;
        if (_tpCamera) _tpCamera->target = _tpPlayer;
    }
    // Runs after the character is chosen, so the marker moves the one in play. The look is reset
    // last, once the character has taken the marker's position and rotation.
    if (record._playerPos && _tpPlayer) {
        placeAtMarker(*_tpPlayer, *record._playerPos);
        if (_tpCamera)
            if (auto* look = _tpCamera->object().getComponent<platform::MouseLookCamera>()) look->resetToFirstLook();
    }
    if (record._vehicle) {
        if (_driveCamera) _driveCamera->SetTarget(record._vehicle.get());
        _vehicle = record._vehicle;
        _vehicle->setActive(true);
        // The handler's type picks the switcher slot, which LevelWayFinder reads to find who is
        // moving. A vehicle without a handler is active and followed by the driving camera but
        // goes into no slot.
        switch (vehicleTypeOf(_vehicle.get())) {
            case SwitchState::type::bike:
                if (switcher) switcher->bike = _vehicle;
                break;
            case SwitchState::type::car:
                if (switcher) switcher->car = _vehicle;
                break;
            case SwitchState::type::character: break;
        }
    }
    if (record._carPos && _vehicle) placeAtMarker(*_vehicle, *record._carPos);
}

// A one-way latch: nothing in this class clears it, so a new attempt needs a new manager. If the
// car arrives first it gets true, and an accident's failure a moment later gets false and returns.
bool KelGamePlayManager::decideLevel() {
    if (levelDecided_) return false;
    levelDecided_ = true;
    return true;
}

void KelGamePlayManager::PlayerTriggerHandler_onPlayerRached() {
    // A second report during the one-second ending, or one after a failure, would queue a second
    // ending: the level would complete twice, or fail and complete at once.
    if (!decideLevel()) return;
    // Also freezes _timerCurrentValue, from which ShowLevelComplete works out the stars, so the
    // ending's delay or cut-scene costs the player nothing.
    _timerFlag = false;
    if (!_currentLevelScript || !_currentLevelScript->_haveCutScene) {
        startRoutine("ShowLevelCmpltCR", ShowLevelCmpltCR());
        return;
    }
    // Hidden only for the cut-scene; CutSceneEndCR shows it again before the results.
    if (_gpUIManager) _gpUIManager->object().setActive(false);
    setMainCameraEnabled(false);
    if (_currentLevelScript->_cutScene) _currentLevelScript->_cutScene->setActive(true);
    startRoutine("CutSceneEndCR", CutSceneEndCR(_currentLevelScript->cutSceneTime));
}

// Works like the arrival on foot, except that before a cut-scene it switches off the vehicle
// through the switcher and leaves the UI and main camera alone.
void KelGamePlayManager::CarTriggerHandler_onCarReached() {
    if (!decideLevel()) return;
    _timerFlag = false;
    if (!_currentLevelScript || !_currentLevelScript->_haveCutScene) {
        startRoutine("ShowLevelCmpltCR", ShowLevelCmpltCR());
        return;
    }
    SwitchState* switcher = SwitchState::instance.get();
    switch (vehicleTypeOf(_vehicle.get())) {
        case SwitchState::type::bike:
            if (switcher) switcher->disable(SwitchState::type::bike);
            break;
        case SwitchState::type::car:
            if (switcher) switcher->disable(SwitchState::type::car);
            break;
        case SwitchState::type::character: break;
    }
    if (_currentLevelScript->_cutScene) _currentLevelScript->_cutScene->setActive(true);
    startRoutine("CutSceneEndCR", CutSceneEndCR(_currentLevelScript->cutSceneTime));
}

// Does not call decideLevel, because play goes on afterwards and the destination must still be
// able to decide the level.
void KelGamePlayManager::PlayerTriggerHandler_onIntermediateCutScene() {
    _timerFlag = false;
    if (!_currentLevelScript || !_currentLevelScript->_intermediateCutScene) return;
    if (_gpUIManager) _gpUIManager->object().setActive(false);
    if (_tpCamera) _tpCamera->setEnabled(false);
    _currentLevelScript->_intermediateCutScene->setActive(true);
    startRoutine("IntermediateCutSceneEndCR",
                 IntermediateCutSceneEndCR(_currentLevelScript->_intermediateCutSceneTime));
}

// Both callers have passed decideLevel, so no other arrival or failure can end the level during
// this second.
Routine KelGamePlayManager::ShowLevelCmpltCR() {
    co_await platform::waitSeconds(1);
    ShowLevelComplete();
}

Routine KelGamePlayManager::CutSceneEndCR(int cutSceneTime) {
    co_await platform::waitSeconds(cutSceneTime);
    // The UI has to be back first, as ShowLevelComplete shows the stars and the completion screen
    // through it. After an arrival by car it was never hidden, and this changes nothing.
    if (_gpUIManager) _gpUIManager->object().setActive(true);
    ShowLevelComplete();
}

Routine KelGamePlayManager::IntermediateCutSceneEndCR(int cutSceneTime) {
    co_await platform::waitSeconds(cutSceneTime);
    if (_currentLevelScript && _currentLevelScript->_intermediateCutScene)
        _currentLevelScript->_intermediateCutScene->setActive(false);
    if (_gpUIManager) _gpUIManager->object().setActive(true);
    _timerFlag = true;
    // In a 5 s cut-scene the old countdown wakes within a second, sees the cleared flag and ends,
    // so a new one is started. After a very short one it may still be waiting and simply carries
    // on; a second routine beside it would take off two seconds for each one.
    if (!isRoutineRunning("timerCoroutine")) startRoutine("timerCoroutine", timerCoroutine());
    // Play passes from walking to driving here.
    if (SwitchState* switcher = SwitchState::instance.get()) {
        switcher->disable(SwitchState::type::character);
        switcher->enable(SwitchState::type::car);
    }
}

void KelGamePlayManager::ShowLevelComplete() {
    platform::clock().setTimeScale(0);
    playSound(Sound::GameCmpltSFX);

    // A reference to the shared selection, not a copy: the increment further down changes the
    // session's level. Everything that concerns the completed level by its index has to stand
    // above that increment.
    int& level = KelSessionManager::_selectedLvl;
    platform::SettingsStore& store = platform::settings();
    int maxUnlocked = store.getInt(KelConstants::kKEYMaxUnlockedLvl, 0);
    // Only completing the highest unlocked level opens another: with 4 stored, finishing 4 stores
    // 5, while replaying 2 leaves it at 4. A missing key reads as 0, so the first level unlocks
    // the second.
    if (maxUnlocked == level) store.setInt(KelConstants::kKEYMaxUnlockedLvl, maxUnlocked + 1);

    PexAdsManager::instance().ShowInterstitial(Location::OnSuccess);
    // Even indexes are the first, third, fifth level and so on; the prompt returns on them until
    // HasRated holds 1.
    if (level % 2 == 0 && store.getInt("HasRated", 0) != 1) {
        PexAnalyticsManager::instance().LogEvent(Event::RateUsInGame);
        if (KelGamePlayUIManager::instance && KelGamePlayUIManager::instance->_rateUsScreen)
            KelGamePlayUIManager::instance->_rateUsScreen->setActive(true);
        PexAdsManager::instance().ShowInterstitial(Location::OnSuccess);
    }
    // Stars for the time left, kept at the best the level has earned so its button shows them.
    const int stars = _currentLevelScript ? level_stars::earned(level_stars::kindOf(*_currentLevelScript),
                                                                _timerCurrentValue, KelGameEconomy::timeLimit(level))
                                          : 1;
    // The screen shows this run's stars, the store keeps the best. In a driving level (par 90 s)
    // with a 500 s limit and 380 s left, 120 s were used: over 90 but within 180, so 2 stars,
    // while a stored 3 stays.
    const int bestStars = level_stars::keepBest(level, stars);
    if (_gpUIManager) _gpUIManager->showLevelStars(stars);
    // Selects the next level for the session. Analytics below counts levels from 1, so the raised
    // value is the number of the level just completed: index 4 is logged as 5. The log line
    // subtracts the 1 again.
    level += 1;
    if (_gpUIManager && _gpUIManager->_mainUI) _gpUIManager->_mainUI->setActive(false);
    CrossPromoClientController::Instance().HideIcons();
    if (_gpUIManager && _gpUIManager->_levelCompltScreen) _gpUIManager->_levelCompltScreen->setActive(true);
    PexAnalyticsManager::instance().LogEvent(Event::LevelComplete, level);
    platform::logInfo("level index " + std::to_string(level - 1) + " complete with " + std::to_string(_timerCurrentValue) +
                      " s left: " + std::to_string(stars) + " stars (best " + std::to_string(bestStars) + ")");
}

void KelGamePlayManager::TimeOverGameOver() {
    // An accident's delayed failure may arrive after the level was completed or already failed.
    if (!decideLevel()) return;
    platform::clock().setTimeScale(0);
    playSound(Sound::GameOverSFX);
    PexAdsManager::instance().ShowInterstitial(Location::OnFailure);
    // Failure leaves the selection alone, so the same level stays selected. The 1 is added only
    // for the report, to match the numbering of LevelComplete.
    PexAnalyticsManager::instance().LogEvent(Event::LevelFailed, KelSessionManager::_selectedLvl + 1);
    CrossPromoClientController::Instance().HideIcons();
    // The countdown calls this at 0; anything earlier is the accident's delayed call.
    if (_gpUIManager)
        _gpUIManager->showFailReason(_timerCurrentValue <= 0 ? KelGamePlayUIManager::FailReason::timeUp
                                                             : KelGamePlayUIManager::FailReason::someoneHit);
    if (_gpUIManager && _gpUIManager->_levelFailScreen) _gpUIManager->_levelFailScreen->setActive(true);
    platform::logInfo("level index " + std::to_string(KelSessionManager::_selectedLvl) + " failed after " +
                      std::to_string(platform::clock().time()) + " s of game time");
}

void KelGamePlayManager::placeAtMarker(platform::SceneObject& object, const platform::SceneObject& marker) {
    object.transform().setPosition(marker.transform().position());
    object.transform().setRotation(marker.transform().rotation());
}

// Switches only the camera component, so the object and its other components stay active. Without
// a tagged object or a camera on it, nothing happens.
void KelGamePlayManager::setMainCameraEnabled(bool enabled) {
    if (platform::SceneObject* camera = platform::scenes().findWithTag("MainCamera"))
        if (auto* component = camera->getComponent<platform::Camera>()) component->setEnabled(enabled);
}

// _currentLevelScript is not listed, as it is found again when play starts.
void KelGamePlayManager::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _timerCurrentValue, _timerFlag, _gpUIManager, _levelsParms);
    // keys capitalised after the underscore, the members not
    d.field("_TPPlayer", _tpPlayer);
    d.field("_Vehicle", _vehicle);
    d.field("_TPCamera", _tpCamera);
    d.field("_DriveCamera", _driveCamera);
    MALLDAY_FIELDS(d, test, testLevel);
    // keyed without the private member's trailing underscore
    d.field("levelDecided", levelDecided_);
    // These run the same methods as play does. The arrivals and TimeOverGameOver still pass
    // through decideLevel, but ShowLevelComplete has no such guard: each call completes the
    // selected level and moves the selection on.
    d.operation("TimeOverGameOver", [this] { TimeOverGameOver(); });
    d.operation("ShowLevelComplete", [this] { ShowLevelComplete(); });
    d.operation("PlayerTriggerHandler_onPlayerRached", [this] { PlayerTriggerHandler_onPlayerRached(); });
    d.operation("CarTriggerHandler_onCarReached", [this] { CarTriggerHandler_onCarReached(); });
    d.operation("PlayerTriggerHandler_onIntermediateCutScene",
                [this] { PlayerTriggerHandler_onIntermediateCutScene(); });
}
