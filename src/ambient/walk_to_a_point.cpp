// The one-destination walker.
#include "ambient/walk_to_a_point.h"

void WalkToAPoint::onFirstFrame() {
    agent = object().getComponent<platform::NavAgent>();
    anim = object().getComponent<platform::Animator>();
    // The target's position is read only here, so the walker is not re-aimed if the target moves
    // later.
    if (agent && target) agent->setDestination(target->transform().position());
}

void WalkToAPoint::describe(platform::Describer& d) { MALLDAY_FIELDS(d, agent, anim, target); }
