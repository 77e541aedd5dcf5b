// The navigation system: builds the mesh from the scene's sources, answers path queries and
// moves the crowd of agents.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/engine_core.h"

namespace platform {

class NavAgent;
class NavMeshSource;

// How the walkable surface is voxelised. Lengths in metres; changing any of them changes the
// cache key, so an old cached mesh is never used with new settings.
struct NavBuildSettings {
    float cellSize = 0.2f;        // [Limit: > 0] horizontal voxel size
    float cellHeight = 0.1f;      // [Limit: > 0] vertical voxel size
    float agentHeight = 1.8f;     // clearance an agent needs under a ceiling
    float agentRadius = 0.4f;     // the mesh keeps this far from walls and obstacles
    float agentMaxClimb = 0.45f;  // highest step an agent walks up
    float agentMaxSlopeDegrees = 45.0f;
    int tileSizeCells = 256;            // [Limit: 16..512] cells along one side of a tile
    float regionMinSize = 8.0f;         // cells; smaller islands are dropped
    float regionMergeSize = 20.0f;      // cells; smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;        // metres
    float edgeMaxError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cells
    // Threads the tiles are built on side by side (0: as many as the machine has, up to 4). The
    // mesh comes out the same whatever the number, so it is not part of the cache key.
    int buildThreads = 0;
};

struct NavCrowdSettings {
    // Room made when the mesh is built (at least the agents there are then); a crowd that fills
    // up makes twice the room, so no agent is ever left off it.
    int maxAgents = 256;
    float maxAgentRadius = 1.5f;
    glm::vec3 queryExtents{2.0f, 4.0f, 2.0f};  // half box searched for the mesh near a point
    // Path queries look in this much narrower half box first (their ends are mostly on the mesh)
    // and in queryExtents only when it finds nothing.
    float pathQueryFirstReach = 0.5f;
};

struct NavPath {
    bool found = false;
    bool partial = false;           // the end is the reachable point nearest the goal
    std::vector<glm::vec3> points;  // corners from start to end, on the mesh
    float length() const;
};

struct NavBuildReport {
    bool built = false;  // a mesh exists (built or read from the cache)
    bool fromCache = false;
    int tiles = 0;
    int polygons = 0;
    int triangles = 0;       // source triangles
    std::uint64_t hash = 0;  // key of the geometry and settings
    std::string cachePath;   // empty when no cache folder is set
    double seconds = 0.0;
};

// The crowd moves in beginFrame: after input, before the physics steps, by the frame's scaled
// time (nothing moves at time scale 0). Destinations set during a frame are planned at the next
// crowd update, so components see the agents' new positions in their physics steps and onFrame.
class NavigationSystem final : public EngineSystem {
public:
    explicit NavigationSystem(EngineCore& engine);
    ~NavigationSystem() override;

    // The folder the built mesh is cached in (created when missing); empty turns caching off.
    void setCacheFolder(std::string folder);
    const std::string& cacheFolder() const;
    void setBuildSettings(const NavBuildSettings& settings);  // rebuilds before the next use
    const NavBuildSettings& buildSettings() const;
    void setCrowdSettings(const NavCrowdSettings& settings);  // rebuilds before the next use
    const NavCrowdSettings& crowdSettings() const;

    // Builds now from every enabled source in the loaded scenes (read from the cache when a valid
    // one matches). Happens by itself on scene loads and before the first use after a change.
    bool rebuild();
    bool hasMesh();
    const NavBuildReport& lastBuild() const;

    // --- Queries for tools and tests (they build the mesh first when it is out of date) ---
    NavPath findPath(glm::vec3 from, glm::vec3 to);
    // The point on the mesh nearest `position` within `extents` (half sizes; default: the crowd's).
    std::optional<glm::vec3> nearestPoint(glm::vec3 position, std::optional<glm::vec3> extents = {});
    std::optional<glm::vec3> randomPoint();
    // A random mesh point within `radius` (across) of the mesh point nearest `center`.
    std::optional<glm::vec3> randomPointAround(glm::vec3 center, float radius);
    void setRandomSeed(std::uint32_t seed);

    // One crowd update of `seconds` (tools, benchmarks); beginFrame calls it with the frame time.
    void update(double seconds);
    int agentsOnCrowd() const;

    void beginFrame() override;

    // --- Called by the components ---
    void sourceChanged(NavMeshSource* source, bool enabled);
    void agentEnabled(NavAgent* agent);
    void agentDisabled(NavAgent* agent);
    void agentDestinationChanged(NavAgent* agent);
    bool agentWarp(NavAgent* agent, glm::vec3 position);
    void agentResetPath(NavAgent* agent);
    float agentRemainingDistance(const NavAgent* agent) const;
    bool agentPathPending(const NavAgent* agent) const;
    glm::vec3 agentVelocity(const NavAgent* agent) const;
    glm::vec3 agentNextPosition(const NavAgent* agent) const;
    std::vector<glm::vec3> agentCorners(const NavAgent* agent) const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;  // shared so the scene listener can tell it is gone
};

// Adds the navigation system to the engine; `cacheFolder` may be empty (no caching).
NavigationSystem* installNavigation(EngineCore& engine, std::string cacheFolder = {});

}  // namespace platform
