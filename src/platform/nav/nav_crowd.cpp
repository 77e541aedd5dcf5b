// The crowd: placing agents, sending destinations, stepping DetourCrowd and moving the objects.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/scene_object.h"

namespace platform {

namespace {

constexpr float kMaxCrowdStep = 0.05f;      // longer frames (time scale 10) are split into steps
constexpr float kArriveDistance = 0.1f;     // closer than this to the path's end counts as there
constexpr float kTeleportDistance = 1e-3f;  // an object moved further than this by hand is warped
constexpr float kProgressDistance = 0.05f;  // moving less than this counts as standing still
constexpr float kStallSeconds = 1.0f;       // standing still this long on the way is a stall
constexpr float kPassingSeconds = 2.0f;     // after a stall, walk this long without avoidance
constexpr unsigned kVisibilityTurns = 4;    // an agent looks for shortcuts every this many updates
constexpr float kSteadyVelocity = 0.05f;    // of its speed: a velocity this close to the wish is steady
constexpr float kFreeWalkBeforeEnd = 3.0f;  // metres: closer to its path's end an agent always avoids
constexpr float kSeparationWeight = 2.0f;   // the push away from neighbours, in metres per second
constexpr float kSeparationShare = 0.4f;    // of its own speed: the push never outweighs the walk

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 up(float y) { return {0.0f, y, 0.0f}; }

}  // namespace

// --- Impl: the crowd ---

const dtCrowdAgent* NavigationSystem::Impl::crowdAgent(const NavAgent& agent) const {
    if (!crowd || agent.crowdIndex_ < 0) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(agent.crowdIndex_);
    return ag && ag->active ? ag : nullptr;
}

void NavigationSystem::Impl::fillParams(const NavAgent& agent, dtCrowdAgentParams& params) const {
    params.radius = std::max(0.01f, agent.radius);
    params.height = std::max(0.01f, agent.height);
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    // Stopped, arrived or given no speed: the agent keeps its path but brakes to a stand.
    bool halted = agent.stopped_ || agent.arrived_ || !(agent.speed > 0.0f);
    params.maxSpeed = halted ? 0.0f : agent.speed;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    // Separation pushes an agent away from each neighbour in reach, up to the weight in metres per
    // second. At full weight a slow walker (1.4 m/s) meeting a shopper who stands on its way, or
    // one walking straight at it, balances its walk against the push some two metres short and
    // stands there for good: the weight stays under the agent's own speed, so the walk always
    // wins and avoidance steers it round.
    params.separationWeight = std::min(kSeparationWeight, kSeparationShare * params.maxSpeed);
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    // Shortcuts along the corridor are looked for every few updates, the agents taking turns, not
    // by every agent in every update: a path only straightens as the agent walks on.
    if (agent.crowdIndex_ < 0 || (unsigned(agent.crowdIndex_) + crowdUpdates) % kVisibilityTurns == 0)
        params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance and separation can hold an agent still for good: two agents walking at each other
    // both choosing to stand, or the push away from one standing just past the agent's goal
    // cancelling its pull towards it. After a stall the agent walks on for a moment with neither;
    // the crowd still keeps bodies from overlapping.
    if (agent.passingSeconds_ <= 0.0f && !walksFreely(agent, params))
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = const_cast<NavAgent*>(&agent);
}

// Avoidance samples the agent's velocity against its neighbours and the walls near it, and so
// also eases it between its last velocity and the one its path asks for. An agent with nobody
// near (among the last update's neighbours), walking its path at the velocity the path asks for,
// far from the end, would get that same velocity back: it skips the sampling. Turning, starting,
// slowing towards the end, halting (the sampling is also what halts an agent given no speed or
// no path: Detour keeps its last wish to walk) and company all keep it.
bool NavigationSystem::Impl::walksFreely(const NavAgent& agent, const dtCrowdAgentParams& params) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag || ag->nneis > 0 || ag->targetState != DT_CROWDAGENT_TARGET_VALID || !(params.maxSpeed > 0.0f))
        return false;
    if (glm::distance(toGlm(ag->vel), toGlm(ag->dvel)) > kSteadyVelocity * params.maxSpeed) return false;
    bool reachesEnd = false;
    const float remaining = cornerDistance(*ag, reachesEnd);
    return !reachesEnd || remaining > kFreeWalkBeforeEnd;
}

bool NavigationSystem::Impl::place(NavAgent& agent) {
    unplace(agent);
    if (!crowd) return false;
    SceneObject& object = agent.object();
    glm::vec3 onMesh;
    if (!nearest(object.transform().position() - up(agent.baseOffset), crowdSettings.queryExtents, onMesh)) {
        if (!agent.offMeshLogged_)
            logError("NavAgent on " + object.path() + " is not near the navigation mesh; it waits there");
        agent.offMeshLogged_ = true;
        return false;
    }
    dtCrowdAgentParams params;
    fillParams(agent, params);
    int index = crowd->addAgent(&onMesh.x, &params);
    if (index < 0 && growCrowd()) index = crowd->addAgent(&onMesh.x, &params);
    if (index < 0) {
        if (!agent.offMeshLogged_)
            logError("NavAgent on " + object.path() + ": the crowd refused it (" + std::to_string(crowdCapacity) +
                     " agents' room)");
        agent.offMeshLogged_ = true;
        return false;
    }
    agent.crowdIndex_ = index;
    agent.offMeshLogged_ = false;
    agent.arrived_ = false;
    agent.destinationSent_ = false;
    // The agent snaps its object onto the mesh, as it will every update.
    if (agent.updatePosition) {
        object.transform().setPosition(toWorld(onMesh) + up(agent.baseOffset));
        agent.lastWritten_ = object.transform().position();
    }
    if (agent.hasDestination_) sendDestination(agent);
    return true;
}

bool NavigationSystem::Impl::growCrowd() {
    const int capacity = crowdCapacity * 2;
    dtCrowd* bigger = makeCrowd(capacity);
    if (!bigger) {
        logError("navigation: the crowd is full at " + std::to_string(crowdCapacity) + " agents and cannot grow");
        return false;
    }
    // Detour's crowd cannot grow in place: everyone on it joins the new one where they stand and
    // asks again for their destination.
    std::vector<NavAgent*> onCrowd;
    for (NavAgent* a : agents)
        if (a->crowdIndex_ >= 0) {
            onCrowd.push_back(a);
            a->crowdIndex_ = -1;
        }
    dtFreeCrowd(crowd);
    crowd = bigger;
    crowdCapacity = capacity;
    logInfo("navigation: the crowd grows to room for " + std::to_string(capacity) + " agents");
    for (NavAgent* a : onCrowd) place(*a);
    return true;
}

void NavigationSystem::Impl::unplace(NavAgent& agent) {
    if (crowd && agent.crowdIndex_ >= 0) crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

bool NavigationSystem::Impl::sendDestination(NavAgent& agent) {
    if (!crowd || agent.crowdIndex_ < 0) return true;  // sent once the agent is on the crowd
    glm::vec3 onMesh;
    dtPolyRef ref = nearest(agent.destination_, crowdSettings.queryExtents, onMesh);
    if (!ref) {
        if (!agent.failureLogged_)
            logError("NavAgent on " + agent.object().path() + ": no navigation mesh near the destination");
        agent.failureLogged_ = true;
        agent.hasDestination_ = false;
        return false;
    }
    agent.failureLogged_ = false;
    agent.meshDestination_ = onMesh;
    agent.arrived_ = false;
    agent.destinationSent_ = crowd->requestMoveTarget(agent.crowdIndex_, ref, &onMesh.x);
    return agent.destinationSent_;
}

float NavigationSystem::Impl::cornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) const {
    float total = 0.0f;
    glm::vec3 from = toGlm(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        glm::vec3 corner = toGlm(&ag.cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    reachesEnd = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    return total;
}

float NavigationSystem::Impl::pathDistance(const NavAgent& agent) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!agent.hasDestination_) return 0.0f;
    if (!ag || !agent.destinationSent_ || pending(ag->targetState) || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        if (ag) return glm::distance(toGlm(ag->npos), agent.meshDestination_);
        return glm::distance(agent.object().transform().position() - up(agent.baseOffset), agent.destination_);
    }
    constexpr int kMaxCorners = 128;
    float corners[kMaxCorners * 3];
    int count = 0;
    query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                            corners, nullptr, nullptr, &count, kMaxCorners);
    float total = 0.0f;
    glm::vec3 from = toGlm(ag->npos);
    for (int i = 0; i < count; ++i) {
        glm::vec3 corner = toGlm(&corners[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    if (count == kMaxCorners) total += glm::distance(from, toGlm(ag->corridor.getTarget()));
    return total;
}

void NavigationSystem::Impl::update(float seconds) {
    if (!ensureMesh() || !(seconds > 0.0f)) return;

    // Before the step: join the crowd, follow objects moved by hand, take the scene's tuning.
    for (NavAgent* agent : agents) {
        if (agent->crowdIndex_ < 0) {
            place(*agent);
            continue;
        }
        if (agent->updatePosition &&
            glm::distance(agent->object().transform().position(), agent->lastWritten_) > kTeleportDistance) {
            place(*agent);
            continue;
        }
        if (agent->hasDestination_ && !agent->destinationSent_) sendDestination(*agent);
        dtCrowdAgentParams params;
        fillParams(*agent, params);
        // Brake in time to halt at the stopping distance rather than sliding past it.
        const dtCrowdAgent* ag = crowdAgent(*agent);
        if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && params.maxSpeed > 0.0f) {
            bool reachesEnd = false;
            float remaining = cornerDistance(*ag, reachesEnd);
            if (reachesEnd) {
                float room = std::max(0.0f, remaining - std::max(agent->stoppingDistance, kArriveDistance) + 0.05f);
                params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * room));
            }
        }
        crowd->updateAgentParameters(agent->crowdIndex_, &params);
    }

    ++crowdUpdates;
    int steps = std::max(1, int(std::ceil(seconds / kMaxCrowdStep)));
    for (int i = 0; i < steps; ++i) crowd->update(seconds / float(steps), nullptr);

    for (NavAgent* agent : agents)
        if (agent->crowdIndex_ >= 0) afterUpdate(*agent, seconds);
}

void NavigationSystem::Impl::afterUpdate(NavAgent& agent, float seconds) {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag) return;
    Transform& t = agent.object().transform();
    glm::vec3 position = toWorld(ag->npos);
    if (agent.updatePosition) {
        t.setPosition(position + up(agent.baseOffset));
        agent.lastWritten_ = t.position();
    }

    // Turn towards the walking direction, no faster than the angular speed.
    glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (agent.updateRotation && glm::length(flat) > 0.05f) {
        float targetYaw = std::atan2(flat.x, flat.z);
        glm::quat current = t.rotation();
        glm::vec3 forward = current * glm::vec3(0, 0, 1);
        bool level = glm::length(glm::vec2(forward.x, forward.z)) > 1e-4f;
        float currentYaw = level ? std::atan2(forward.x, forward.z) : targetYaw;
        float delta = std::remainder(targetYaw - currentYaw, 2.0f * glm::pi<float>());
        float maxTurn = glm::radians(std::max(0.0f, agent.angularSpeed)) * seconds;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        if (agent.updateUpAxis) t.setRotation(glm::angleAxis(currentYaw + delta, glm::vec3(0, 1, 0)));
        else t.setRotation(glm::angleAxis(delta, glm::vec3(0, 1, 0)) * current);
    }

    recoverFromStall(agent, seconds);

    // Arrival: halt within the stopping distance of the path's end; walk on if pushed away.
    if (agent.hasDestination_ && agent.destinationSent_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool reachesEnd = false;
        float remaining = cornerDistance(*ag, reachesEnd);
        float stop = std::max(agent.stoppingDistance, kArriveDistance);
        if (agent.arrived_) agent.arrived_ = !(remaining > stop + std::max(0.25f, agent.radius));
        else agent.arrived_ = reachesEnd && remaining <= stop;
    }
}

// DetourCrowd can leave an agent stuck for good with a valid target: its corridor refuses every
// move (the velocity stays, the position does not), or its target failed and is never asked for
// again; and avoidance and separation can balance its will to walk (see fillParams). An agent that means to walk
// but has stood still for a while is put back on the mesh where it stands, which rebuilds its
// corridor, its destination is planned anew, and it walks on for a moment without avoiding others.
void NavigationSystem::Impl::recoverFromStall(NavAgent& agent, float seconds) {
    const dtCrowdAgent* ag = crowdAgent(agent);
    glm::vec3 at = toGlm(ag->npos);
    bool meansToWalk = agent.hasDestination_ && agent.destinationSent_ && !agent.stopped_ && !agent.arrived_ &&
                       agent.speed > 0.0f && !pending(ag->targetState);
    if (!meansToWalk || glm::distance(at, agent.progressPosition_) > kProgressDistance) {
        if (!meansToWalk) agent.passingSeconds_ = 0.0f;
        else agent.passingSeconds_ = std::max(0.0f, agent.passingSeconds_ - seconds);
        agent.progressPosition_ = at;
        agent.stillSeconds_ = 0.0f;
        return;
    }
    agent.passingSeconds_ = std::max(0.0f, agent.passingSeconds_ - seconds);
    agent.stillSeconds_ += seconds;
    if (agent.stillSeconds_ < kStallSeconds) return;
    agent.stillSeconds_ = 0.0f;
    if (!agent.stallLogged_)
        logInfo("NavAgent on " + agent.object().path() + " stood still on its way (" +
                (ag->targetState == DT_CROWDAGENT_TARGET_FAILED ? std::string("no path") : std::string("stuck")) +
                "); put back on the mesh and its path planned again");
    agent.stallLogged_ = true;
    agent.passingSeconds_ = kPassingSeconds;
    place(agent);
}

// --- NavigationSystem: the crowd's face ---

void NavigationSystem::update(double seconds) { impl_->update(float(seconds)); }

void NavigationSystem::beginFrame() { impl_->update(float(clock().deltaTime())); }

int NavigationSystem::agentsOnCrowd() const {
    auto& agents = impl_->agents;
    return int(std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavigationSystem::agentEnabled(NavAgent* agent) {
    auto& list = impl_->agents;
    if (std::find(list.begin(), list.end(), agent) == list.end()) list.push_back(agent);
    agent->system_ = this;
    // While a scene is waking, sources may still be arriving: an out-of-date mesh is not built
    // here but at the load's end (or the next crowd update), which places every waiting agent.
    if (!impl_->dirty) impl_->place(*agent);
}

void NavigationSystem::agentDisabled(NavAgent* agent) {
    impl_->unplace(*agent);
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), agent), list.end());
    agent->system_ = nullptr;
}

void NavigationSystem::agentDestinationChanged(NavAgent* agent) { impl_->sendDestination(*agent); }

bool NavigationSystem::agentWarp(NavAgent* agent, glm::vec3 position) {
    if (!impl_->ensureMesh()) return false;
    glm::vec3 onMesh;
    if (!impl_->nearest(position - up(agent->baseOffset), impl_->crowdSettings.queryExtents, onMesh)) return false;
    // The crowd has no teleport: the agent leaves it and joins again at the new point.
    agent->object().transform().setPosition(impl_->toWorld(onMesh) + up(agent->baseOffset));
    return impl_->place(*agent);
}

void NavigationSystem::agentResetPath(NavAgent* agent) {
    if (impl_->crowd && agent->crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(agent->crowdIndex_);
}

float NavigationSystem::agentRemainingDistance(const NavAgent* agent) const { return impl_->pathDistance(*agent); }

bool NavigationSystem::agentPathPending(const NavAgent* agent) const {
    if (!agent->hasDestination_) return false;
    const dtCrowdAgent* ag = impl_->crowdAgent(*agent);
    return !ag || !agent->destinationSent_ || pending(ag->targetState);
}

glm::vec3 NavigationSystem::agentVelocity(const NavAgent* agent) const {
    const dtCrowdAgent* ag = impl_->crowdAgent(*agent);
    return ag ? toGlm(ag->vel) : glm::vec3(0.0f);
}

glm::vec3 NavigationSystem::agentNextPosition(const NavAgent* agent) const {
    const dtCrowdAgent* ag = impl_->crowdAgent(*agent);
    return ag ? impl_->toWorld(ag->npos) + up(agent->baseOffset) : agent->object().transform().position();
}

std::vector<glm::vec3> NavigationSystem::agentCorners(const NavAgent* agent) const {
    std::vector<glm::vec3> out;
    if (const dtCrowdAgent* ag = impl_->crowdAgent(*agent))
        for (int i = 0; i < ag->ncorners; ++i) out.push_back(impl_->toWorld(&ag->cornerVerts[i * 3]));
    return out;
}

}  // namespace platform
