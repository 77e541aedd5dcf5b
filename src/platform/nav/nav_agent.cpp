// The agent component's face: destinations, stopping, warping and what the crowd knows of it.
#include "platform/nav/nav_agent.h"

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/nav/navigation_system.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace platform {

bool NavAgent::setDestination(glm::vec3 target) {
    // The flag limits the log to one line while a walker keeps calling every frame without a
    // system.
    if (!system_) {
        if (!failureLogged_)
            logError("NavAgent on " + object().path() + ": setDestination on an agent that is not enabled" +
                     (isActiveAndEnabled() ? " (no navigation system installed)" : ""));
        failureLogged_ = true;
        return false;
    }
    // Walkers give the same destination every frame: keep the path that is being walked.
    if (hasDestination_ && glm::distance(target, destination_) < 1e-3f) return true;
    destination_ = target;
    hasDestination_ = true;
    destinationSent_ = false;
    arrived_ = false;
    // The new state is written before the system is told, because the system works on these
    // fields. It may clear `hasDestination_` during the call, which is why the flag is read again
    // for the result.
    system_->agentDestinationChanged(this);
    return hasDestination_;
}

// Works on a disabled agent too: the fields are cleared and there is just no crowd to tell.
void NavAgent::resetPath() {
    hasDestination_ = false;
    destinationSent_ = false;
    arrived_ = false;
    if (system_) system_->agentResetPath(this);
}

bool NavAgent::warp(glm::vec3 position) {
    if (!system_) {
        logError("NavAgent on " + object().path() + ": warp on an agent that is not enabled");
        return false;
    }
    return system_->agentWarp(this, position);
}

float NavAgent::remainingDistance() const { return system_ ? system_->agentRemainingDistance(this) : 0.0f; }
bool NavAgent::pathPending() const { return system_ && system_->agentPathPending(this); }
// An agent that is off the crowd has a negative index and so no path, even with a destination set.
bool NavAgent::hasPath() const { return system_ && hasDestination_ && !pathPending() && crowdIndex_ >= 0; }
glm::vec3 NavAgent::velocity() const { return system_ ? system_->agentVelocity(this) : glm::vec3(0.0f); }
glm::vec3 NavAgent::nextPosition() const {
    return system_ ? system_->agentNextPosition(this) : object().transform().position();
}

void NavAgent::describe(Describer& d) {
    MALLDAY_FIELDS(d, speed, acceleration, angularSpeed, stoppingDistance, radius, height, baseOffset, updatePosition,
                   updateRotation, updateUpAxis);
    // a key of its own: the member is private and read through isStopped()
    d.field("isStopped", stopped_);
    MALLDAY_OPERATIONS(d, stop, resume);
    // A null target leaves the current destination alone; warpTo below answers false for one.
    d.operation("setDestinationTo", [this](SceneObject* target) {
        if (target) setDestination(target->transform().position());
    });
    d.operation("warpTo", [this](SceneObject* target) { return target && warp(target->transform().position()); });
    MALLDAY_OPERATIONS(d, remainingDistance);
}

void NavAgent::onEnable() {
    EngineCore* engine = EngineCore::current();
    // Without a system the agent stays unregistered, and the queries above return their fallbacks:
    // zero, false or the object's own position.
    NavigationSystem* nav = engine ? engine->system<NavigationSystem>() : nullptr;
    if (!nav) {
        logError("NavAgent on " + object().path() + ": no navigation system is installed");
        return;
    }
    nav->agentEnabled(this);
}

void NavAgent::onDisable() {
    // The system is told first, while the path fields still hold their values. They are then
    // cleared whether or not there was a system, so enabling again starts without a destination.
    if (system_) system_->agentDisabled(this);
    hasDestination_ = false;
    destinationSent_ = false;
    arrived_ = false;
}

}  // namespace platform
