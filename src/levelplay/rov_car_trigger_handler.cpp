// What the vehicle meets: the destination, the get-out point, a parking bay, a crowd walker.
#include "levelplay/rov_car_trigger_handler.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "levelplay/accident_script.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/parking_bay_outline.h"
#include "levelplay/rov_level_parameters.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "screens/hit_feedback.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_sound_manager.h"
#include "state/kel_constants.h"

void RovCarTriggerHandler::onWake() {
    instance = this;
    KelGamePlayUIManager::vehicleParking = {&parkingFlag, *this};
}

void RovCarTriggerHandler::onTriggerEnter(platform::SceneObject& other) {
    if (other.compareTag(KelConstants::kTagDestination)) onCarReached.raise();
    if (other.compareTag(KelConstants::kTagPlayerPoint)) {
        // The vehicle's own kind is not consulted: getting out always leaves the switcher's car.
        if (SwitchState* switcher = SwitchState::instance.get()) {
            switcher->enable(SwitchState::type::character);
            switcher->disable(SwitchState::type::car);
        }
        // The walk on to the destination starts here; boarding left it hidden.
        RovLevelParameters* record = RovLevelParameters::instance.get();
        if (record && record->_destination) record->_destination->setActive(true);
    }
    if (other.compareTag(KelConstants::kTagParking)) {
        // Touching the bay is not yet parking in it: the attempt starts once the vehicle is
        // wholly inside (followBay, every physics step).
        bay_ = &other;
        parkedInBay_ = false;
        followBay();
    }
}

void RovCarTriggerHandler::onTriggerLeave(platform::SceneObject& other) {
    if (!other.compareTag(KelConstants::kTagParking)) return;
    if (bay_.get() == &other) {
        if (auto* outline = other.getComponent<ParkingBayOutline>()) outline->showInside(false);
        bay_.reset();
    }
    parkedInBay_ = false;
    leaveBay();
}

bool RovCarTriggerHandler::whollyInside(const platform::SceneObject& bay) const {
    const auto* box = bay.getComponent<platform::BoxCollider>();
    if (!box) return true;  // a volume of another shape: touching it is being in it
    std::vector<glm::vec3> points;
    if (const auto* vehicle = object().getComponent<platform::VehicleController>())
        for (const auto& wheel : vehicle->wheels)
            if (wheel) points.push_back(wheel->transform().position());
    if (points.empty()) points.push_back(object().transform().position());
    const glm::vec3 half = box->size() * 0.5f;
    for (const glm::vec3& point : points) {
        glm::vec3 local = bay.transform().inverseTransformPoint(point) - box->centre();
        if (std::abs(local.x) > half.x || std::abs(local.z) > half.z) return false;
    }
    return true;
}

void RovCarTriggerHandler::enterBay() {
    parkingFlag = true;
    // Entering the bay again starts a fresh attempt: an earlier one still counting would add
    // its checks to this attempt's counter and could complete the parking early.
    if (parkingAttempt_) stopRoutine(parkingAttempt_);
    parkingAttempt_ = startRoutine("WaitForParking", WaitForParking());
}

void RovCarTriggerHandler::leaveBay() {
    parkingFlag = false;
    parkingTimeCounter = 0;
}

void RovCarTriggerHandler::followBay() {
    if (!bay_) return;
    if (!bay_->activeInHierarchy()) {
        bay_.reset();
        leaveBay();
        return;
    }
    bool inside = whollyInside(*bay_);
    if (auto* outline = bay_->getComponent<ParkingBayOutline>()) outline->showInside(inside);
    if (!inside) parkedInBay_ = false;
    if (inside && !parkingFlag && !parkedInBay_) enterBay();
    if (!inside && parkingFlag) leaveBay();
}

platform::Routine RovCarTriggerHandler::WaitForParking() {
    parkingTimeCounter = 0;
    for (int checks = 0; checks < kParkingChecks; ++checks) {
        co_await platform::waitSeconds(kParkingCheckSeconds);
        if (parkingFlag) parkingTimeCounter += 1;
    }
    parkingAttempt_ = 0;
    if (parkingTimeCounter < kParkingChecks) co_return;  // retried only by leaving and entering again
    parkedInBay_ = true;
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::GameCmpltSFX);
    parkingFlag = false;
    if (KelGamePlayUIManager::instance && KelGamePlayUIManager::instance->_parkingImage)
        KelGamePlayUIManager::instance->_parkingImage->setActive(false);
    onCarReached.raise();
}

void RovCarTriggerHandler::onPhysicsStep() {
    const platform::Rigidbody* body = object().getComponent<platform::Rigidbody>();
    velocityBeforeStep_ = body ? body->velocity() : glm::vec3(0.0f);
    followBay();
}

void RovCarTriggerHandler::onCollision(const platform::Contact& contact) {
    platform::SceneObject* hit = contact.other;
    // A walker's limb collider belongs to the walker's body.
    if (hit && !hit->compareTag(KelConstants::kTagEnvCharacters) && contact.otherCollider)
        if (platform::Rigidbody* body = contact.otherCollider->attachedRigidbody()) hit = &body->object();
    if (!hit || !hit->compareTag(KelConstants::kTagEnvCharacters)) return;
    // A walker who steps into a standing or parked vehicle (stopped for them, or left at a get-out
    // point) has not been hit by its driver: only the vehicle's own motion towards the walker counts.
    // The velocity from before the step: the touch has already stopped a car that drove in.
    const glm::vec3 towardsWalker = -contact.normal;
    if (glm::dot(velocityBeforeStep_, towardsWalker) < kHitSpeed) return;
    chr = hit;
    anim = hit->getComponent<platform::Animator>();
    agent = hit->getComponent<platform::NavAgent>();
    envChr = hit->getComponent<EnvironmentCharactersBehaviourScript>();
    startRoutine("WaitForIt", WaitForIt());
}

platform::Routine RovCarTriggerHandler::WaitForIt() {
    platform::input().vibrate();
    // The player learns of the hit at once, not only when the level fails two seconds later.
    if (HitFeedback::instance) HitFeedback::instance->Play();
    if (anim) anim->play("accident");
    if (envChr) envChr->setEnabled(false);
    if (agent) agent->setEnabled(false);
    // A walker built as a ragdoll falls: its limbs are released to physics.
    if (chr)
        if (auto* ragdoll = chr->getComponent<AccidentScript>()) ragdoll->DisableComponents(chr.get());
    co_await platform::waitSeconds(kAccidentSeconds);
    // The level may have been decided meanwhile; the manager ignores a late failure then.
    if (_gameManager) _gameManager->TimeOverGameOver();
}

platform::Routine RovCarTriggerHandler::WaitTime() {
    co_await platform::waitSeconds(kAccidentSeconds);
    if (_gameManager) _gameManager->TimeOverGameOver();
}

void RovCarTriggerHandler::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, parkingTimeCounter, parkingFlag, vehicleType, driver);
    // the key is capitalised after the underscore, the member not
    d.field("_GameManager", _gameManager);
    MALLDAY_FIELDS(d, sittingCharactersInBuggy);
}
