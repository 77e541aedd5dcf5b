// The shuttle walker: starts once a level is set up, then walks between points 1 and 0.
#include "ambient/random_walk.h"

#include <glm/geometric.hpp>

#include "ambient/level_start.h"

using platform::Routine;
using platform::SceneObject;

// Sends an agent back and forth between listed points. A routine waits for the level, finds the
// components, places the walker and gives the first destination; after that the frame handler
// sends the destination again each frame and turns the index on arrival. DontStart holds the frame
// handler back until the routine's wait is over.
void RandomWalk::onFirstFrame() { startRoutine("Start", start()); }

Routine RandomWalk::start() {
    co_await platform::waitUntil([] { return bool(LevelStart::current); });
    DontStart = false;
    anim = object().getComponent<platform::Animator>();
    agent = object().getComponent<platform::NavAgent>();
    // The walker is placed at point 0 while index defaults to 1, so the first leg leads away from
    // where it stands.
    if (!walkingPoints.empty() && walkingPoints[0])
        transform().setPosition(walkingPoints[0]->transform().position());  // the agent warps there
    if (SceneObject* point = currentPoint(); point && agent) agent->setDestination(point->transform().position());
    // Set once: the walker's animation does not follow later stops.
    if (anim) anim->setBool("walk", agent && agent->remainingDistance() > 1.0f);
}

SceneObject* RandomWalk::currentPoint() const {
    // An index outside the list gives null, which leaves the walker without a new destination.
    if (index < 0 || index >= int(walkingPoints.size())) return nullptr;
    return walkingPoints[std::size_t(index)].get();
}

void RandomWalk::onFrame() {
    if (DontStart) return;
    SceneObject* point = currentPoint();
    if (!point) return;
    glm::vec3 target = point->transform().position();
    if (agent) agent->setDestination(target);
    if (glm::distance(transform().position(), target) < 1.0f) setDestinationIndex();
}

// From 1 the targets run 1, 0, 1, 0; from 3 they run 3, 2, 1, 0, 1.
void RandomWalk::setDestinationIndex() { index = index == 0 ? 1 : index - 1; }

void RandomWalk::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, agent, anim, walkingPoints, index, DontStart);
    d.operation("setDestinationIndex", [this] { setDestinationIndex(); });
}
