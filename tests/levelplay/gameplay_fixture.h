// The smallest gameplay scene the manager needs: services, HUD with its screens, switcher,
// follow camera, four level objects and the manager, built in code and stepped frame by frame.
#pragma once

#include "platform/ui/ui_text.h"

#include <gtest/gtest.h>

#include "levelplay/kel_game_play_manager.h"
#include "levelplay/rov_car_trigger_handler.h"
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
#include "state/kel_session_manager.h"
#include "support/frames.h"
#include "support/temp_folder.h"

// Builds a small gameplay scene in code so that a test can step it in fixed frames and read the
// result from the raw pointers below. SetUp opens a settings store under temp and resets the
// selected level; build() then creates the objects, fills in the references of the HUD and the
// manager by hand, and activates those two last. A test chooses the selected level and stored
// settings before build(), adds level contents after it, and then calls startPlay(), which runs
// one frame and presses OK on the objective dialog. From there frames() and seconds() move time
// on.
class GameplayFixture : public ::testing::Test {
protected:
    // Level indices in this scene run from 0 to 3. A test that selects a higher one has to
    // lengthen manager->_levelsParms before play starts, while levels and records keep these four
    // entries.
    static constexpr int kLevels = 4;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        platform::settings().open(temp.file("settings.db"));
        // The selected level is static and outlives a test; a completed level leaves it raised by
        // one, so without this reset the next test in the process would start elsewhere.
        KelSessionManager::_selectedLvl = 0;
    }
    // TearDown runs before the fixture's members are destroyed, so the store is closed while temp
    // still exists.
    void TearDown() override { platform::settings().close(); }

    // Builds the scene; `hudFirst` puts the HUD before the manager in wake order.
    void build(bool hudFirst = false) {
        platform::Scene& scene = engine.scenes().createEmpty("Gameplay");
        platform::SceneObject* services = scene.createObject("Services");
        ads = services->addComponent<PexAdsManager>();
        analytics = services->addComponent<PexAnalyticsManager>();
        promo = services->addComponent<CrossPromoClientController>();
        sound = services->addComponent<KelSoundManager>();

        hudObject = scene.createObject("HUD");
        // The HUD stays inactive until its fields are filled in below; the end of build() decides
        // whether it or the manager is activated first.
        hudObject->setActive(false);
        // Screens start hidden, so a test that finds one active knows that it was shown after the
        // scene was built.
        auto screen = [&](const char* name) {
            platform::SceneObject* o = scene.createObject(name, hudObject);
            o->setActive(false);
            return o;
        };
        objective = screen("Objective");
        mainUI = screen("MainUI");
        failScreen = screen("LevelFail");
        completeScreen = screen("LevelComplete");
        rateScreen = screen("RateUs");

        switcher = scene.createObject("Switcher")->addComponent<SwitchState>();
        // One object carries the main camera, the follow script and the mouse look. The cut-scene
        // tests tell them apart: the end cut-scene disables mainCamera, the mid-level one disables
        // follow.
        platform::SceneObject* cameraObject = scene.createObject("TPCamera");
        cameraObject->setTag("MainCamera");
        mainCamera = cameraObject->addComponent<platform::Camera>();
        follow = cameraObject->addComponent<smoothFollowPosition>();
        look = cameraObject->addComponent<platform::MouseLookCamera>();
        driveCamera = scene.createObject("DriveCamera")->addComponent<VehicleCamera>();

        platform::SceneObject* levelsRoot = scene.createObject("Levels");
        // levels and records run in parallel: records[i] is the component on levels[i]. The
        // objects start inactive, so an active level after startPlay() is the one that was
        // started.
        for (int i = 0; i < kLevels; ++i) {
            platform::SceneObject* level = scene.createObject("Level" + std::to_string(i), levelsRoot);
            level->setActive(false);
            records.push_back(level->addComponent<RovLevelParameters>());
            levels.push_back(level);
        }

        managerObject = scene.createObject("Manager");
        managerObject->setActive(false);
        manager = managerObject->addComponent<KelGamePlayManager>();
        hud = hudObject->addComponent<KelGamePlayUIManager>();
        hud->_objectiveScreen = objective;
        hud->_mainUI = mainUI;
        hud->_timerText = scene.createObject("TimerText", mainUI)->addComponent<platform::UiText>();
        hud->_levelFailScreen = failScreen;
        hud->_levelCompltScreen = completeScreen;
        hud->_rateUsScreen = rateScreen;
        manager->_gpUIManager = hud;
        manager->_tpCamera = follow;
        manager->_driveCamera = driveCamera;
        // The position in this list is the level index that _selectedLvl refers to, so the order
        // has to match levels.
        for (auto* level : levels) manager->_levelsParms.emplace_back(level);

        if (hudFirst) {
            hudObject->setActive(true);
            managerObject->setActive(true);
        } else {
            managerObject->setActive(true);
            hudObject->setActive(true);
        }
    }

    // A character and a vehicle of `kind` for level `index`, with start markers.
    void giveLevelCharacterAndVehicle(int index, SwitchState::type kind) {
        // Needs a scene from build() and an index below kLevels, and belongs before startPlay(),
        // because the tests look for the placement as soon as play has started.
        platform::Scene& scene = *engine.scenes().active();
        RovLevelParameters& record = *records[std::size_t(index)];
        platform::SceneObject* character = scene.createObject("Character", levels[std::size_t(index)]);
        character->setActive(false);
        platform::SceneObject* vehicle = scene.createObject("Vehicle", levels[std::size_t(index)]);
        vehicle->setActive(false);
        vehicle->addComponent<RovCarTriggerHandler>()->vehicleType = kind;
        platform::SceneObject* playerMarker = scene.createObject("PlayerPos", levels[std::size_t(index)]);
        // The two markers hold different poses away from the origin, so a test can tell that the
        // character took this one (x 5, yaw 90) and the vehicle the other (x -3).
        playerMarker->transform().setPosition({5, 0, 7});
        playerMarker->transform().setEulerDegrees({0, 90, 0});
        platform::SceneObject* carMarker = scene.createObject("CarPos", levels[std::size_t(index)]);
        carMarker->transform().setPosition({-3, 0, 2});
        record._character = character;
        record._vehicle = vehicle;
        record._playerPos = playerMarker;
        record._carPos = carMarker;
    }

    // The analytics events of the level: the manager's own launch event, sent on its first
    // frame, left out.
    std::vector<std::string> levelEvents() const {
        // Filters a copy, so the recorded list stays whole for tests that read sentEvents()
        // directly.
        std::vector<std::string> sent = analytics->sentEvents();
        std::erase_if(sent, [](const std::string& e) { return e.starts_with("GameLaunch-"); });
        return sent;
    }

    void frames(int count) { runFrames(engine, count, kFrame); }
    void seconds(double s) { engine.runFor(s, kFrame); }
    void startPlay() {
        // The first frame has to come before OK, so that first-frame work, such as the launch
        // event, is done before play starts.
        frames(1);
        hud->KelObjectiveControl_OnOKClicked();
    }

    // Declared before the engine and so destroyed after it.
    TempFolder temp;
    platform::Engine engine;
    // The pointers from here on are null until build() fills them, and nothing in the fixture
    // deletes what they point to.
    PexAdsManager* ads = nullptr;
    PexAnalyticsManager* analytics = nullptr;
    CrossPromoClientController* promo = nullptr;
    KelSoundManager* sound = nullptr;
    platform::SceneObject* hudObject = nullptr;
    platform::SceneObject *objective = nullptr, *mainUI = nullptr, *failScreen = nullptr, *completeScreen = nullptr,
                          *rateScreen = nullptr;
    SwitchState* switcher = nullptr;
    smoothFollowPosition* follow = nullptr;
    platform::MouseLookCamera* look = nullptr;
    platform::Camera* mainCamera = nullptr;
    VehicleCamera* driveCamera = nullptr;
    std::vector<platform::SceneObject*> levels;
    std::vector<RovLevelParameters*> records;
    platform::SceneObject* managerObject = nullptr;
    KelGamePlayManager* manager = nullptr;
    KelGamePlayUIManager* hud = nullptr;
};
