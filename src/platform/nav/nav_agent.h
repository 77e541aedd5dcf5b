// A crowd agent: walks its object to a destination over the navigation mesh.
#pragma once

#include <glm/vec3.hpp>

#include "platform/nav/navigation_system.h"
#include "platform/scene/component.h"

namespace platform {

// The crowd owns the agent's position: while updatePosition is set the object is put where the
// agent is after every crowd update. Moving the object by hand while it is on the crowd counts as
// a warp to the nearest point of the mesh. Disabling the agent (or deactivating its object) takes
// it off the crowd and forgets its path; enabling it places it at the object's position.
class NavAgent final : public Component {
    MALLDAY_COMPONENT(NavAgent)
public:
    // Tuned in the scene; changes take effect at the next crowd update.
    float speed = 3.5f;             // metres per second; 0 holds the agent where it is
    float acceleration = 8.0f;      // metres per second squared
    float angularSpeed = 120.0f;    // degrees per second of turning towards the walking direction
    float stoppingDistance = 0.0f;  // the agent halts this far (along its path) from the goal
    float radius = 0.4f;
    float height = 1.8f;
    float baseOffset = 0.0f;     // the object stands this far above the mesh
    bool updatePosition = true;  // the agent moves its object
    bool updateRotation = true;  // the agent turns its object to face where it walks
    bool updateUpAxis = true;    // turning keeps the object upright (else only its yaw changes)

    // Heads for the point of the mesh nearest `target`. False (with one log line per run of
    // failures) when the agent is disabled or no mesh lies near the target. Setting the same
    // destination again every frame costs nothing and keeps the current path.
    bool setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    void resetPath();

    // Stopping keeps the path; resuming walks on along it.
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    void setStopped(bool stopped) { stopped_ = stopped; }
    bool isStopped() const { return stopped_; }

    // Moves the agent to the mesh point nearest `position` at once; the destination is kept.
    bool warp(glm::vec3 position);

    // Metres along the path to its end; the straight distance while the path is being planned;
    // 0 without a destination.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    glm::vec3 velocity() const;
    glm::vec3 nextPosition() const;  // where the agent is, also when updatePosition is off

    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    friend struct NavigationSystem::Impl;

    NavigationSystem* system_ = nullptr;  // the system the agent is registered with while enabled

    glm::vec3 destination_{0.0f};
    glm::vec3 meshDestination_{0.0f};  // the destination moved onto the mesh
    bool hasDestination_ = false;
    bool destinationSent_ = false;  // the crowd has been asked for the current destination
    bool stopped_ = false;
    bool arrived_ = false;
    bool failureLogged_ = false;
    bool offMeshLogged_ = false;
    int crowdIndex_ = -1;
    glm::vec3 lastWritten_{0.0f};       // the position the crowd last gave the object
    glm::vec3 progressPosition_{0.0f};  // where it last made headway towards its destination
    float stillSeconds_ = 0.0f;         // meaning to walk but standing still, scaled seconds
    float passingSeconds_ = 0.0f;       // after a stall: walking on without avoidance
    bool stallLogged_ = false;          // a recovery from a stall is logged once per agent
};

}  // namespace platform
