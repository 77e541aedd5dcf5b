// What the walking character walks into, by the tag of the volume.
#include "levelplay/rov_player_trigger_handler.h"

#include "levelplay/eye_sight.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/physics/physics.h"
#include "player/character_controller.h"
#include "player/generic_iks.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_constants.h"

namespace {

using ObjectRef = platform::Ref<platform::SceneObject>;

platform::SceneObject* entry(const std::vector<ObjectRef>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}
SwitchState::type vehicleTypeOf(const RovLevelParameters& record) {
    auto* handler = record._vehicle ? record._vehicle->getComponent<RovCarTriggerHandler>() : nullptr;
    return handler ? handler->vehicleType : SwitchState::type::character;
}
void setShoppingTip(bool shown) {
    if (KelGamePlayUIManager::instance)
        platform::setActiveIfPresent(KelGamePlayUIManager::instance->_shoppingTipText.get(), shown);
}

}  // namespace

void RovPlayerTriggerHandler::onEnable() {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    if (bags) bags->setActive(record && record->_playerHaveBags);
}

void RovPlayerTriggerHandler::onTriggerEnter(platform::SceneObject& other) {
    RovLevelParameters* record = RovLevelParameters::instance.get();
    if (other.compareTag(KelConstants::kTagDestination)) {
        onPlayerRached.raise();
        // The passengers get out once the manager has heard of the arrival.
        if (record && record->_vehicle && RovCarTriggerHandler::instance)
            for (int i = 0; i < 3; ++i)
                platform::setActiveIfPresent(entry(RovCarTriggerHandler::instance->sittingCharactersInBuggy, i), false);
    }
    if (!record) return;
    if (other.compareTag(KelConstants::kTagCarPoint)) board();
    if (other.compareTag(KelConstants::kTagPlayIntermediateCutScene)) {
        other.setActive(false);  // fires once
        onIntermediateCutScene.raise();
        showMarkersForDriving();
    }
    if (other.compareTag(KelConstants::kTagCartPoint) && record->_cartPoint) takeCart(other);
    if (other.compareTag(KelConstants::kTagShopPoint)) setShopStopArmed(true);
}

void RovPlayerTriggerHandler::onTriggerLeave(platform::SceneObject& other) {
    if (other.compareTag(KelConstants::kTagShopPoint) && RovLevelParameters::instance) setShopStopArmed(false);
}

// Boarding point and mid-level cut-scene alike: the walking markers give way to the driving ones.
// In a level that has the driver get out and walk on, the destination is the walk's end: it waits
// for the get-out point (the vehicle's handler shows it), or the vehicle could drive into it.
void RovPlayerTriggerHandler::showMarkersForDriving() {
    RovLevelParameters& record = *RovLevelParameters::instance;
    platform::setActiveIfPresent(record._carPoint.get(), false);
    platform::setActiveIfPresent(record._playerFootPrints.get(), false);
    platform::setActiveIfPresent(record._vehicleFootPrints.get(), true);
    if (!record._playerPoint) platform::setActiveIfPresent(record._destination.get(), true);
}

void RovPlayerTriggerHandler::board() {
    RovLevelParameters& record = *RovLevelParameters::instance;
    showMarkersForDriving();
    SwitchState* switcher = SwitchState::instance.get();
    switch (vehicleTypeOf(record)) {
        case SwitchState::type::bike:
            if (switcher) {
                switcher->enable(SwitchState::type::bike);
                switcher->disable(SwitchState::type::character);
            }
            platform::setActiveIfPresent(entry(record._levelProps, 0), false);
            break;
        case SwitchState::type::car:
            if (switcher) {
                switcher->enable(SwitchState::type::car);
                switcher->disable(SwitchState::type::character);
            }
            platform::setActiveIfPresent(entry(record._levelProps, 0), false);
            break;
        case SwitchState::type::character: break;
    }
    if (RovCarTriggerHandler::instance) {
        platform::setActiveIfPresent(RovCarTriggerHandler::instance->driver.get(), true);
        showPassengers();
    }
}

// Who rides along depends on which of the five players this character is; the buggy "Car1"
// also seats an extra figure beside its driver for two of them.
void RovPlayerTriggerHandler::showPassengers() {
    RovCarTriggerHandler& vehicle = *RovCarTriggerHandler::instance;
    const std::string& name = object().name();
    const bool buggy = vehicle.object().name() == "Car1";
    auto passenger = [&](int k) { platform::setActiveIfPresent(entry(vehicle.sittingCharactersInBuggy, k), true); };
    auto driverExtra = [&](int child) {
        if (buggy && vehicle.driver) platform::setActiveIfPresent(vehicle.driver->child(child), true);
    };
    if (name == "Player1") {
        passenger(0);
        driverExtra(1);
    } else if (name == "Player2") {
        passenger(1);
    } else if (name == "Player3") {
        passenger(2);
        driverExtra(0);
    } else if (name == "Player4") {
        passenger(3);
    } else if (name == "Player5") {
        passenger(4);
    }
}

void RovPlayerTriggerHandler::takeCart(platform::SceneObject& volume) {
    RovLevelParameters& record = *RovLevelParameters::instance;
    platform::setActiveIfPresent(record._cart.get(), false);
    platform::setActiveIfPresent(record._cartInHands.get(), true);
    platform::setActiveIfPresent(record._playerFootPrints.get(), false);
    if (_iks) _iks->setEnabled(true);
    platform::setActiveIfPresent(entry(record._shoppingPoints, record._currentShoppingPoint), true);
    if (auto* controller = object().getComponent<Character_Controller>()) controller->smoothMove = kCartSmoothMove;
    // The capsule takes in the cart pushed in front of the character.
    if (auto* capsule = object().getComponent<platform::CharacterMover>()) {
        capsule->setCentre({capsule->centre().x, capsule->centre().y, kCartCapsuleZ});
        capsule->setRadius(kCartCapsuleRadius);
    }
    volume.setActive(false);
}

void RovPlayerTriggerHandler::setShopStopArmed(bool armed) {
    RovLevelParameters& record = *RovLevelParameters::instance;
    EyeSight::rayBool = armed;
    if (platform::SceneObject* stop = entry(record._shoppingPoints, record._currentShoppingPoint))
        platform::setActiveIfPresent(stop->child(1), armed);
    setShoppingTip(armed);
}

void RovPlayerTriggerHandler::describe(platform::Describer& d) { MALLDAY_FIELDS(d, _iks, bags); }
