// Watching the things in play and putting them back on the way.
#include "levelplay/world_rescue.h"

#include <cmath>
#include <limits>

#include "levelplay/kel_game_play_manager.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

// Checks the vehicle and the walking character in play each frame and moves one that is out of
// bounds, or a vehicle that has lain upturned too long, to the nearest way point. onFrame() asks
// needsPutBack() for each active one and calls putBack() on a yes. The upturned timer and the
// message countdown carry over between frames, and putBack() restarts both.
platform::SceneObject* WorldRescue::nearestWayPoint(glm::vec3 from) const {
    if (!wayPoints) return nullptr;
    platform::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < wayPoints->childCount(); ++i) {
        platform::SceneObject* point = wayPoints->child(i);
        const glm::vec3 gap = point->transform().position() - from;
        // Squared distance over the ground, since only the order matters. Height is left out so
        // that depth does not sway the choice: a gap of (3, -50, 4) counts as 25.
        const float distance = gap.x * gap.x + gap.z * gap.z;
        // Strictly less, so of two equally near points the earlier child wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

bool WorldRescue::insideWorld(glm::vec3 point) const {
    const glm::vec3 offset = point - boundsCentre;
    // boundsSize is the full extent, so half of it lies on either side of the centre. With the
    // defaults x runs from -85 to 85, z from -150 to 150, and y from -2 to 40, because lowestY
    // cuts in before the box's own floor at -40.
    return point.y >= lowestY && std::abs(offset.x) <= boundsSize.x * 0.5f &&
           std::abs(offset.y) <= boundsSize.y * 0.5f && std::abs(offset.z) <= boundsSize.z * 0.5f;
}

void WorldRescue::putBack(platform::SceneObject& object, bool isVehicle) {
    platform::SceneObject* point = nearestWayPoint(object.transform().position());
    if (!point) {
        platform::logError("world rescue: no way points to put " + object.name() + " back on");
        return;
    }
    // A little above the way so the wheels or the feet settle onto it.
    const glm::vec3 at = point->transform().position() + glm::vec3(0.0f, isVehicle ? 0.3f : 0.05f, 0.0f);
    const glm::quat facing = point->transform().rotation();
    object.transform().setPosition(at);
    object.transform().setRotation(facing);
    if (auto* body = object.getComponent<platform::Rigidbody>()) {
        // Speed and spin are cleared so the object does not carry its fall or roll on from the new
        // place; the body is then given the same pose as the transform.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->movePosition(at);
        body->moveRotation(facing);
    }
    upturnedFor_ = 0.0f;
    platform::logInfo("world rescue: " + object.name() + " put back at " + point->name());
    // A second rescue while the message is up replaces the text and starts its full time again.
    if (message) {
        if (auto* text = message->getComponentInChildren<platform::UiText>(true))
            text->setText(isVehicle ? vehicleMessage : walkerMessage);
        message->setActive(true);
        messageLeft_ = messageSeconds;
    }
}

bool WorldRescue::needsPutBack(platform::SceneObject& object, bool isVehicle, float deltaTime) {
    if (!insideWorld(object.transform().position())) return true;
    if (!isVehicle) return false;
    const glm::vec3 up = object.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // up.y is the cosine of the tilt: 1 upright, 0 on its side, -1 on its roof, so 0.4 is about 66
    // degrees. One frame above the limit sets the count back to zero; the seconds must be
    // unbroken.
    upturnedFor_ = up.y < upturnedUpY ? upturnedFor_ + deltaTime : 0.0f;
    return upturnedFor_ >= upturnedSeconds;
}

void WorldRescue::onFrame() {
    const float dt = float(platform::clock().deltaTime());
    // Runs before the gameManager check, so a message on view is still taken down when there is no
    // manager.
    if (messageLeft_ > 0.0f) {
        messageLeft_ -= dt;
        if (messageLeft_ <= 0.0f && message) message->setActive(false);
    }
    if (!gameManager || dt <= 0.0f) return;
    if (platform::SceneObject* vehicle = gameManager->_vehicle.get(); platform::isPresentAndActive(vehicle)) {
        if (needsPutBack(*vehicle, true, dt)) putBack(*vehicle, true);
    } else {
        // Without an active vehicle the count is dropped, so the next one does not inherit it.
        upturnedFor_ = 0.0f;
    }
    if (platform::SceneObject* walker = gameManager->_tpPlayer.get(); platform::isPresentAndActive(walker))
        if (needsPutBack(*walker, false, dt)) putBack(*walker, false);
}

void WorldRescue::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, gameManager, wayPoints, boundsCentre, boundsSize, lowestY, upturnedSeconds, upturnedUpY, message,
                   messageSeconds, vehicleMessage, walkerMessage);
}
