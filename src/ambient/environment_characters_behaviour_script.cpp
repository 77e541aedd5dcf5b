// The walker's start-up (route building and placement), route following and animation stops.
#include "ambient/environment_characters_behaviour_script.h"

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "state/kel_constants.h"

using platform::Routine;
using platform::SceneObject;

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
    if (!patrols() || DontStart) return;
    SceneObject* point = currentPoint();
    if (!point) return;  // destroyed or never set: no steering this frame
    glm::vec3 target = point->transform().position();
    if (agent) agent->setDestination(target);
    // Reached: measured in three dimensions between origins, so a point well above the mesh is
    // never reached.
    if (glm::distance(transform().position(), target) < 1.0f) setDestinationIndex();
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
}

void EnvironmentCharactersBehaviourScript::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, agent, anim, currentType, thirdAnimation, DontStart, index, walkingPoints, pointz, charNo);
    d.operation("setDestinationIndex", [this] { setDestinationIndex(); });
}
