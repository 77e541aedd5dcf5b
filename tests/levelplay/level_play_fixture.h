// A small level on a floor, built in code: the level record, a HUD with its tip and parking
// image, the control-mode switcher with its cameras and controls, a walking character and a car
// driven by the player's own inputs (axes, keys, pointer), and tagged trigger volumes.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelplay/eye_sight.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/rov_player_trigger_handler.h"
#include "levelplay/switch_state.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui_image.h"
#include "player/character_controller.h"
#include "player/joystick_controller.h"
#include "player/smooth_follow_position.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_sound_manager.h"
#include "services/cross_promo_client_controller.h"
#include "services/pex_ads_manager.h"
#include "services/pex_analytics_manager.h"
#include "support/frames.h"
#include "support/temp_folder.h"

class LevelPlayFixture : public ::testing::Test {
protected:
    using SceneObject = platform::SceneObject;
    static constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame

    void SetUp() override {
        platform::settings().open(temp.file("settings.db"));
        // The systems a level plays on; no drawing, widgets or sound device (the HUD is read, not seen).
        using platform::Facility;
        input = platform::installSystems(engine, {.facilities = Facility::Input | Facility::Physics |
                                                                Facility::Navigation | Facility::Animation,
                                                  .navmeshCache = temp.file("navmesh")})
                    .input;
        scene = &engine.scenes().createEmpty("Level");
        SceneObject* floor = object("Floor", {0, -0.5f, 0});
        floor->addComponent<platform::BoxCollider>()->setSize({200, 1, 200});
        auto* ground = floor->addComponent<platform::NavMeshSource>();
        ground->size = {60, 1, 60};

        SceneObject* services = object("Services", {0, 0, 0});
        ads = services->addComponent<PexAdsManager>();
        analytics = services->addComponent<PexAnalyticsManager>();
        services->addComponent<CrossPromoClientController>();
        sound = services->addComponent<KelSoundManager>();

        SceneObject* hudObject = object("HUD", {0, 0, 0});
        hud = hudObject->addComponent<KelGamePlayUIManager>();
        tip = inactive("ShoppingTip", hudObject);
        parkingImage = inactive("ParkingImage", hudObject);
        parkingFill = parkingImage->addComponent<platform::UiImage>();
        parkingFill->setFillAmount(0.0f);
        failScreen = inactive("LevelFail", hudObject);
        completeScreen = inactive("LevelComplete", hudObject);
        hud->_shoppingTipText = tip;
        hud->_parkingImage = parkingImage;
        hud->_levelFailScreen = failScreen;
        hud->_levelCompltScreen = completeScreen;

        levelObject = object("Level", {0, 0, 0});
        record = levelObject->addComponent<RovLevelParameters>();

        SceneObject* switcherObject = object("Switcher", {0, 0, 0});
        switcher = switcherObject->addComponent<SwitchState>();
        walkCamera = object("WalkCamera", {0, 5, -10});
        walkCamera->setTag("MainCamera");
        walkCamera->addComponent<platform::Camera>();
        driveCamera = object("DriveCamera", {0, 3, -8});
        driveCamera->addComponent<platform::Camera>()->setEnabled(false);
        playerKit = object("PlayerKit", {0, 0, 0});
        driveCanvas = inactive("DriveCanvas");
        carPoint = object("CarPoint", {0, 0, 0});
        switcher->mainCamera = walkCamera;
        switcher->driveCamera = driveCamera;
        switcher->playerKit = playerKit;
        switcher->driveCanvas = driveCanvas;
        switcher->carPoint = carPoint;
    }
    void TearDown() override {
        EyeSight::rayBool = false;
        platform::settings().close();
    }

    SceneObject* object(const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject* o = scene->createObject(name, parent);
        o->transform().setPosition(at);
        return o;
    }
    SceneObject* inactive(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = scene->createObject(name, parent);
        o->setActive(false);
        return o;
    }
    // A trigger volume with `tag`, `size` wide, standing on the floor at `at`.
    SceneObject* volume(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size = {3, 2, 3}) {
        SceneObject* o = object(name, at + glm::vec3(0, size.y / 2, 0));
        o->setTag(tag);
        auto* box = o->addComponent<platform::BoxCollider>();
        box->setSize(size);
        box->setTrigger(true);
        return o;
    }

    // The walking character, named `name`, at `at` facing +z; 3 m/s at a full stick.
    SceneObject* walker(const std::string& name, glm::vec3 at = {0, 0.08f, 0}) {
        character = object(name, at);
        auto* mover = character->addComponent<platform::CharacterMover>();
        mover->setCentre({0, 0.9f, 0});
        mover->setRadius(0.3f);
        mover->setHeight(1.8f);
        controller = character->addComponent<Character_Controller>();
        controller->smoothMove = 300.0f;
        character->addComponent<joystickController>();
        playerTriggers = character->addComponent<RovPlayerTriggerHandler>();
        switcher->pCharacter = character;
        record->_character = character;
        return character;
    }

    // A car facing +z at `at`, switched off until boarded, with a driver and five passengers.
    SceneObject* car(const std::string& name, glm::vec3 at = {0, 0.8f, 0}) {
        vehicle = object(name, at);
        vehicle->addComponent<platform::BoxCollider>()->setSize({1.8f, 0.5f, 4.0f});
        auto* body = vehicle->addComponent<platform::Rigidbody>();
        body->mass = 1200;
        body->centreOfMass = {0, -0.3f, 0};
        body->isKinematic = true;
        carController = vehicle->addComponent<platform::CarController>();
        carController->canControl = false;
        const char* names[] = {"FL", "FR", "RL", "RR"};
        glm::vec3 places[] = {
            {-0.8f, -0.45f, 1.4f}, {0.8f, -0.45f, 1.4f}, {-0.8f, -0.45f, -1.4f}, {0.8f, -0.45f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject* wheel = scene->createObject(names[i], vehicle);
            wheel->transform().setLocalPosition(places[i]);
            carController->wheels.push_back(wheel);
        }
        vehicle->addComponent<platform::VehicleAxisInput>();
        carTriggers = vehicle->addComponent<RovCarTriggerHandler>();
        carTriggers->vehicleType = SwitchState::type::car;
        driver = inactive("Driver", vehicle);
        inactive("Extra0", driver);
        inactive("Extra1", driver);
        carTriggers->driver = driver;
        for (int i = 0; i < 5; ++i)
            carTriggers->sittingCharactersInBuggy.push_back(inactive("Passenger" + std::to_string(i), vehicle));
        switcher->car = vehicle;
        record->_vehicle = vehicle;
        return vehicle;
    }
    // Boards the car directly, as the boarding point would.
    void driveCar() {
        switcher->enable(SwitchState::type::car);
        switcher->disable(SwitchState::type::character);
    }

    // The analytics events of the level: the manager's own launch event, sent on its first
    // frame, left out.
    std::vector<std::string> levelEvents() const {
        std::vector<std::string> sent = analytics->sentEvents();
        std::erase_if(sent, [](const std::string& e) { return e.starts_with("GameLaunch-"); });
        return sent;
    }

    void frames(int count) { runFrames(engine, count, kFrame); }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    // Runs frames until `done` holds or `limit` seconds pass; returns the seconds it took.
    template <class Done>
    double until(Done done, double limit) {
        double waited = 0.0;
        while (!done() && waited < limit) {
            engine.frame(kFrame);
            waited += kFrame;
        }
        return waited;
    }
    // The first frame runs the HUD's, which freezes play behind its objective dialog: take it
    // here and let time run, as after the objective's OK.
    void begin() {
        frames(1);
        engine.clock().setTimeScale(1);
    }
    void stick(float vertical, float horizontal = 0.0f) {
        input->setAxisOverride("Vertical", vertical);
        input->setAxisOverride("Horizontal", horizontal);
    }
    glm::vec3 at(const SceneObject* o) const { return o->transform().position(); }

    TempFolder temp;
    platform::Engine engine;
    platform::InputSystem* input = nullptr;
    platform::Scene* scene = nullptr;
    PexAdsManager* ads = nullptr;
    PexAnalyticsManager* analytics = nullptr;
    KelSoundManager* sound = nullptr;
    KelGamePlayUIManager* hud = nullptr;
    SceneObject *tip = nullptr, *parkingImage = nullptr, *failScreen = nullptr, *completeScreen = nullptr;
    platform::UiImage* parkingFill = nullptr;
    SceneObject* levelObject = nullptr;
    RovLevelParameters* record = nullptr;
    SwitchState* switcher = nullptr;
    SceneObject *walkCamera = nullptr, *driveCamera = nullptr, *playerKit = nullptr, *driveCanvas = nullptr,
                *carPoint = nullptr;
    SceneObject* character = nullptr;
    Character_Controller* controller = nullptr;
    RovPlayerTriggerHandler* playerTriggers = nullptr;
    SceneObject* vehicle = nullptr;
    platform::CarController* carController = nullptr;
    RovCarTriggerHandler* carTriggers = nullptr;
    SceneObject* driver = nullptr;
};
