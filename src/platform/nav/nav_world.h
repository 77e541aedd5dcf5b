// The navigation system's insides: the Detour mesh, its query object and the crowd (private).
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_build.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation_system.h"

namespace platform {

struct NavigationSystem::Impl {
    explicit Impl(NavigationSystem& owner) : self(owner) {}
    ~Impl();

    NavigationSystem& self;
    NavBuildSettings build;
    NavCrowdSettings crowdSettings;
    std::string cacheFolder;
    NavBuildReport report;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;  // agents the crowd has room for
    unsigned crowdUpdates = 0;  // crowd updates so far: whose turn it is to look for shortcuts
    dtQueryFilter filter;
    bool dirty = true;
    std::mt19937 rng{0x4d616c6c};

    std::vector<NavMeshSource*> sources;  // enabled sources
    std::vector<NavAgent*> agents;        // enabled agents, on the crowd or waiting for a mesh

    // --- the mesh (navigation_system.cpp) ---
    bool ensureMesh();  // rebuilds when out of date; true when a mesh exists
    bool rebuild();
    bool createWorld(NavMeshData& data);     // false leaves no mesh
    dtCrowd* makeCrowd(int capacity) const;  // on the current mesh; nullptr when Detour refuses
    void freeWorld();
    // The mesh floats up to a voxel above the ground it was built from; half a voxel is taken
    // off every point handed out (and put back on points taken in), so flat floors at whole
    // multiples of the cell height come out exact.
    float surfaceLift() const { return build.cellHeight * 0.5f; }
    glm::vec3 toWorld(const float* navPoint) const { return {navPoint[0], navPoint[1] - surfaceLift(), navPoint[2]}; }
    glm::vec3 toWorld(const glm::vec3& navPoint) const { return toWorld(&navPoint.x); }
    // The mesh point (in the mesh's own heights) nearest a world point; 0 when none is in reach.
    dtPolyRef nearest(const glm::vec3& world, const glm::vec3& extents, glm::vec3& onMesh) const;

    // --- the crowd (nav_crowd.cpp) ---
    void update(float seconds);
    bool place(NavAgent& agent);  // puts the agent on the crowd at its object's position
    bool growCrowd();             // twice the room; the agents on it join again where they are
    void unplace(NavAgent& agent);
    bool sendDestination(NavAgent& agent);
    void fillParams(const NavAgent& agent, dtCrowdAgentParams& params) const;
    bool walksFreely(const NavAgent& agent, const dtCrowdAgentParams& params) const;  // needs no avoidance
    void afterUpdate(NavAgent& agent, float seconds);
    void recoverFromStall(NavAgent& agent, float seconds);
    float cornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) const;
    float pathDistance(const NavAgent& agent) const;
    const dtCrowdAgent* crowdAgent(const NavAgent& agent) const;
};

inline glm::vec3 toGlm(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace platform
