// The walker's start-up (route building and placement), route following and animation stops.
#include "ambient/environment_characters_behaviour_script.h"

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "state/kel_constants.h"

using platform::Routine;
using platform::SceneObject;

namespace {
constexpr const char* kPlayerTag = "Player";
}

const char* EnvironmentCharactersBehaviourScript::stateName(AnimationName name) {
    switch (name) {
        case AnimationName::walk_fwd: return "walk_fwd";
        case AnimationName::lookingdown: return "lookingdown";
        case AnimationName::talking: return "talking";
        case AnimationName::idle: return "idle";
        case AnimationName::accident: return "accident";
    }
    return "walk_fwd";
}

void EnvironmentCharactersBehaviourScript::onFirstFrame() { startRoutine("Start", start()); }

Routine EnvironmentCharactersBehaviourScript::start() {
    // A short wait lets every agent of the scene join the crowd before the walkers are placed.
    co_await platform::waitSeconds(0.01);
    anim = object().getComponent<platform::Animator>();
    agent = object().getComponent<platform::NavAgent>();
    if (!patrols()) co_return;  // a type2 walker keeps DontStart and never walks

    DontStart = false;
    SceneObject* route = pointz ? pointz->child(charNo) : nullptr;
    if (!route) {
        platform::logError("walker " + object().path() + ": route " + std::to_string(charNo) + " not found!");
        co_return;
    }
    walkingPoints.clear();
    for (int i = 0; i < route->childCount(); ++i) walkingPoints.emplace_back(route->child(i));
    if (walkingPoints.empty()) co_return;

    // Restart the agent on the mesh at point 0 rather than letting it walk there.
    if (agent) agent->setEnabled(false);
    transform().setPosition(walkingPoints[0]->transform().position());
    if (agent) agent->setEnabled(true);
    if (SceneObject* point = currentPoint(); point && agent) agent->setDestination(point->transform().position());
}

SceneObject* EnvironmentCharactersBehaviourScript::currentPoint() const {
    if (index < 0 || index >= int(walkingPoints.size())) return nullptr;
    return walkingPoints[std::size_t(index)].get();
}

void EnvironmentCharactersBehaviourScript::onFrame() {
    const float seconds = float(platform::clock().deltaTime());
    giveWayToPlayer(seconds);
    if (steppingAside_ || !patrols() || DontStart) return;
    if (waitLeft_ > 0.0f) return waitAtPoint(seconds);
    SceneObject* point = currentPoint();
    if (!point) return;  // destroyed or never set: no steering this frame
    glm::vec3 target = point->transform().position();
    if (agent) agent->setDestination(target);
    // Reached: measured in three dimensions between origins, so a point well above the mesh is
    // never reached.
    if (glm::distance(transform().position(), target) < 1.0f) {
        setDestinationIndex();
        if (waitAtPoints > 0.0f && !stoppedToPlay_) {
            waitLeft_ = waitAtPoints;
            if (agent) agent->stop();
            if (anim) anim->play(stateName(AnimationName::idle));
        }
    }
}

// A walker waiting at a route point (at a kerb before crossing) stands, then heads for the next.
void EnvironmentCharactersBehaviourScript::waitAtPoint(float seconds) {
    waitLeft_ -= seconds;
    if (waitLeft_ > 0.0f) return;
    waitLeft_ = 0.0f;
    if (agent) agent->resume();
    if (anim) anim->play(stateName(AnimationName::walk_fwd));
}

bool EnvironmentCharactersBehaviourScript::standing() const {
    return currentType == PlayerType::type2 || stoppedToPlay_;
}

// A shopper standing on the player's way (talking, looking at a shelf) steps aside as the player
// comes at them, as a person in a shop does, then stands and goes on as before where they are.
// Nobody else moves them: the crowd's walkers steer round them and the player's cart cannot.
void EnvironmentCharactersBehaviourScript::giveWayToPlayer(float seconds) {
    if (!agent || !standing() || !(seconds > 0.0f)) return;
    if (steppingAside_) {
        stepSeconds_ += seconds;
        glm::vec3 offset = stepTarget_ - transform().position();
        offset.y = 0.0f;
        if (glm::length(offset) > kStepAsideArrival && stepSeconds_ < kStepAsideSeconds) return;
        steppingAside_ = false;
        agent->speed = 0.0f;
        if (anim) anim->play(stateName(thirdAnimation));
        return;
    }
    // Each level has a player of its own, shown while that level plays: one put away is let go.
    if (player_ && !player_.get()->activeInHierarchy()) player_ = nullptr;
    if (!player_ && (lookForPlayerIn_ -= seconds) <= 0.0f) {
        lookForPlayerIn_ = 1.0f;  // no player yet (a cut scene, a menu): look again in a second
        player_ = platform::scenes().findWithTag(kPlayerTag);
        playerSeen_ = false;
    }
    SceneObject* player = player_.get();
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    const glm::vec3 was = playerSeen_ ? playerWas_ : at;
    playerWas_ = at;
    playerSeen_ = true;
    const glm::vec3 velocity = (at - was) / seconds;
    const glm::vec3 here = transform().position();
    const auto aside = giveWay_.stepAside({here.x, here.z}, {at.x, at.z}, {velocity.x, velocity.z});
    if (!aside) return;
    stepTarget_ = {aside->x, here.y, aside->y};
    steppingAside_ = true;
    stepSeconds_ = 0.0f;
    agent->speed = kStepAsidePace;
    agent->resume();
    agent->setDestination(stepTarget_);
    if (anim) anim->play(stateName(AnimationName::walk_fwd));
}

void EnvironmentCharactersBehaviourScript::setDestinationIndex() {
    if (index < int(walkingPoints.size()) - 1) index += 1;
    else index = 0;
}

void EnvironmentCharactersBehaviourScript::onTriggerEnter(SceneObject& other) {
    if (currentType != PlayerType::type3 || !other.compareTag(KelConstants::kTagPlayAnimation)) return;
    // The walker still gets its destination every frame; with speed 0 it stays where it stopped.
    if (anim) anim->play(stateName(thirdAnimation));
    if (agent) agent->speed = 0.0f;
    stoppedToPlay_ = true;
    waitLeft_ = 0.0f;
}

void EnvironmentCharactersBehaviourScript::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, agent, anim, currentType, thirdAnimation, DontStart, index, walkingPoints, pointz, charNo,
                   waitAtPoints);
    d.operation("setDestinationIndex", [this] { setDestinationIndex(); });
}
