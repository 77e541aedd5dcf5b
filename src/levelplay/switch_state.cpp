// The control-mode switcher's mode switches.
#include "levelplay/switch_state.h"

#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "state/kel_session_manager.h"

// Switches the objects of one control mode on or off: camera, on-screen controls, and the
// character, car or motorbike itself. enable() and disable() are separate halves, so a change of
// mode takes both calls; enabling one mode does not put out another. enable() ends by raising
// OnControlModeChanged, while disable() raises nothing. Both work on the pCharacter that is set at
// the time, which waking may replace with the one from the level's record.
void SwitchState::onWake() {
    instance = this;
    // From level 12 on (index 11) the character is taken from the level's own record.
    int level = KelSessionManager::_selectedLvl;
    // With an index below 11, no all_levels, no child at that index or no record on it, pCharacter
    // keeps the value it already had.
    if (level >= 11 && all_levels)
        if (platform::SceneObject* levelObject = all_levels->child(level))
            if (auto* record = levelObject->getComponent<RovLevelParameters>()) pCharacter = record->_character;
}

void SwitchState::enable(type player) {
    switch (player) {
        case type::bike:
            platform::setActiveIfPresent(bike.get(), true);
            platform::setActiveIfPresent(bikeCanvas.get(), true);
            platform::setActiveIfPresent(bikeCamera.get(), true);
            // The rider is held by the car's trigger handler, not here; without an instance of it
            // this step is skipped and the rest of the mode still switches.
            if (RovCarTriggerHandler::instance)
                platform::setActiveIfPresent(RovCarTriggerHandler::instance->driver.get(), true);
            break;
        case type::character:
            // The character steps out where the car point is, facing the way it last faced.
            if (pCharacter && carPoint) pCharacter->transform().setPosition(carPoint->transform().position());
            // Activated only after the move, so the character does not first appear at its old
            // place.
            platform::setActiveIfPresent(pCharacter.get(), true);
            platform::setActiveIfPresent(playerKit.get(), true);
            platform::setActiveIfPresent(mainCamera.get(), true);
            // The player may itself be in currentCharacters, so it is spared here; otherwise this
            // sweep would switch it off again.
            hideOtherCharacters(/*keepPlayer=*/true);
            break;
        case type::car: setCarControl(true); break;
        // Returns instead of breaking, so a value that names no mode raises no event.
        default: return;
    }
    // Raised last, so listeners find the new mode's objects already switched.
    OnControlModeChanged.raise(player);
}

void SwitchState::disable(type player) {
    switch (player) {
        case type::bike:
            platform::setActiveIfPresent(bike.get(), false);
            platform::setActiveIfPresent(bikeCanvas.get(), false);
            platform::setActiveIfPresent(bikeCamera.get(), false);
            if (RovCarTriggerHandler::instance)
                platform::setActiveIfPresent(RovCarTriggerHandler::instance->driver.get(), false);
            break;
        case type::character:
            platform::setActiveIfPresent(pCharacter.get(), false);
            platform::setActiveIfPresent(mainCamera.get(), false);
            platform::setActiveIfPresent(playerKit.get(), false);
            hideOtherCharacters(/*keepPlayer=*/false);
            break;
        case type::car: setCarControl(false); break;
    }
}

// The car itself stays in the scene either way: switched off it stands still on its brakes.
void SwitchState::setCarControl(bool on) {
    if (car) {
        // A kinematic body is not moved by forces or collisions, which holds the parked car in
        // place; clearing the flag hands it back to physics.
        if (auto* body = car->getComponent<platform::Rigidbody>()) body->isKinematic = !on;
        if (auto* controller = car->getComponent<platform::CarController>()) controller->canControl = on;
    }
    platform::setActiveIfPresent(driveCanvas.get(), on);
    if (driveCamera)
        if (auto* camera = driveCamera->getComponent<platform::Camera>()) camera->setEnabled(on);
}

// Every entry but the last one, which these switches leave as it is.
void SwitchState::hideOtherCharacters(bool keepPlayer) {
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list. With three
    // entries, 0 and 1 are visited; with one or none, nothing is.
    for (std::size_t i = 0; i + 1 < currentCharacters.size(); ++i) {
        const ObjectRef& character = currentCharacters[i];
        if (keepPlayer && character.get() == pCharacter.get()) continue;
        platform::setActiveIfPresent(character.get(), false);
    }
}

void SwitchState::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, mainCamera, driveCamera, bikeCamera, carPoint, driveCanvas, bikeCanvas, playerKit,
                   currentCharacters, all_levels, car, pCharacter, bike);
    d.operation("enable", [this](int player) { enable(type(player)); });
    d.operation("disable", [this](int player) { disable(type(player)); });
}
