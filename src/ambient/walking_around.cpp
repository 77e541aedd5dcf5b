// The dwelling shuttle walker's timer and destination.
#include "ambient/walking_around.h"

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"

using platform::SceneObject;

SceneObject* WalkingAround::currentPoint() const {
    if (index < 0 || index >= int(_walkingPoints.size())) return nullptr;
    return _walkingPoints[std::size_t(index)].get();
}

void WalkingAround::onFirstFrame() {
    agent = object().getComponent<platform::NavAgent>();
    if (SceneObject* point = currentPoint(); point && agent) agent->setDestination(point->transform().position());
}

void WalkingAround::TimeUpdate() {
    timee += float(platform::clock().physicsStep());
    SceneObject* point = currentPoint();
    if (!point) return;
    if (glm::distance(transform().position(), point->transform().position()) < 1.0f) {
        // The dwell counts from the last switch, not from the arrival.
        if (timee > kDwellSeconds) {
            timee = 0.0f;
            switchIndex();
        }
        if (SceneObject* next = currentPoint(); next && agent) agent->setDestination(next->transform().position());
    }
}

void WalkingAround::setDestinationIndex() {
    timee = 0.0f;
    switchIndex();
}

void WalkingAround::describe(platform::Describer& d) {
    // the key is capitalised after the underscore, the member not
    d.field("_WalkingPoints", _walkingPoints);
    MALLDAY_FIELDS(d, agent, index, timee);
    d.operation("TimeUpdate", [this] { TimeUpdate(); });
    d.operation("setDestinationIndex", [this] { setDestinationIndex(); });
}
