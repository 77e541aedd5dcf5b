// The navigation system: builds or reads the mesh when a scene loads, and answers path queries.
#include "platform/nav/navigation_system.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/io/io.h"
#include "platform/nav/nav.h"
#include "platform/nav/nav_cache.h"
#include "platform/nav/nav_world.h"

namespace platform {

namespace {

// Keeps one Detour world (mesh, query and crowd) in step with the enabled sources and answers
// path, nearest-point and random-point queries on it. Changes to sources or settings only mark the
// mesh out of date; the next query or scene load rebuilds it, from the cache when the key matches,
// otherwise from the triangles. Queries first snap their points to the mesh, work in the mesh's
// own heights and convert back on the way out. Random queries share this pointer, so each sets it
// to its own system's generator before drawing.
std::mt19937* randomSource = nullptr;  // Detour's random callback takes no context
// The upper bound stays short of 1 because Detour expects values below 1, and float rounding can
// let the distribution return its bound. The pointer must be set before Detour calls this.
float nextRandom() { return std::uniform_real_distribution<float>(0.0f, 0.99999f)(*randomSource); }

}  // namespace

// Adds up the straight pieces between corners; fewer than two points give 0. Corners (0,0,0),
// (3,0,4) and (3,0,10) give 5 + 6 = 11.
float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

// --- Impl: the mesh ---

NavigationSystem::Impl::~Impl() {
    // Agents can outlive the system, so their links back to it are cut before the crowd goes.
    for (NavAgent* agent : agents) {
        agent->crowdIndex_ = -1;
        agent->system_ = nullptr;
    }
    freeWorld();
}

void NavigationSystem::Impl::freeWorld() {
    // These indices are slots in the crowd freed next; -1 means not on a crowd.
    for (NavAgent* agent : agents) agent->crowdIndex_ = -1;
    // The crowd and the query both point into the mesh, so the mesh goes last. Detour's free
    // functions accept null, which lets this run on a half-made world or twice in a row.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    crowdCapacity = 0;
    query = nullptr;
    mesh = nullptr;
}

bool NavigationSystem::Impl::ensureMesh() {
    // The flag is cleared even when a build fails, so a failed build is not tried again on every
    // query, only after another change or an explicit rebuild.
    if (dirty) rebuild();
    return mesh != nullptr;
}

bool NavigationSystem::Impl::rebuild() {
    dirty = false;
    auto start = std::chrono::steady_clock::now();
    NavGeometry geometry;
    for (NavMeshSource* source : sources) source->appendWorldGeometry(geometry);

    report = NavBuildReport{};
    report.triangles = geometry.triangleCount();
    // The key covers the geometry and the build settings, not the crowd settings.
    report.hash = navGeometryHash(geometry, build);
    // From here on a failure leaves no mesh at all rather than one that no longer matches the
    // sources.
    freeWorld();

    NavMeshData data;
    bool fromCache = false;
    // With no triangles the cache path stays empty too, which also skips the write further down.
    if (!cacheFolder.empty() && report.triangles > 0) {
        report.cachePath = navCachePath(cacheFolder, report.hash);
        std::string why;
        fromCache = readNavCache(report.cachePath, report.hash, data, why);
        if (!fromCache && !why.empty())
            logInfo("navigation cache " + report.cachePath + " is not usable (" + why + "); rebuilding it");
        // A cached file that passes the checks but that Detour still refuses is rebuilt as well.
        if (fromCache && !createWorld(data)) {
            logInfo("navigation cache " + report.cachePath + " was refused by Detour; rebuilding it");
            fromCache = false;
        }
    }
    if (!fromCache) {
        if (!buildNavMeshData(geometry, build, data)) {
            report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return false;
        }
        // No tiles means nothing to stand on: the mesh stays null and the report says it was not
        // built, yet the rest of the report is still filled in.
        if (!data.tiles.empty()) {
            if (!createWorld(data)) return false;
            // Written only after Detour has taken the tiles, so a refused mesh never reaches the
            // cache. The data is still whole here because createWorld gives Detour copies.
            if (!report.cachePath.empty()) writeNavCache(report.cachePath, report.hash, data);
        }
    }
    report.fromCache = fromCache;
    report.built = mesh != nullptr;
    if (mesh) {
        report.tiles = int(data.tiles.size());
        for (const NavTile& tile : data.tiles) {
            dtMeshHeader header;
            // A tile's bytes start with Detour's header; copying it out avoids reading a struct
            // through a byte buffer that may not be aligned for it.
            std::memcpy(&header, tile.data.data(), sizeof(header));
            report.polygons += header.polyCount;
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Agents start again from their objects' positions and ask again for their destinations.
    for (NavAgent* agent : agents) {
        agent->destinationSent_ = false;
        place(*agent);
    }
    return report.built;
}

bool NavigationSystem::Impl::createWorld(NavMeshData& data) {
    // Makes repeated calls harmless, as when a refused cache file is followed by a fresh build.
    freeWorld();
    mesh = dtAllocNavMesh();
    dtNavMeshParams params;
    std::memcpy(params.orig, data.origin, sizeof(params.orig));
    params.tileWidth = data.tileWidth;
    params.tileHeight = data.tileHeight;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolys;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        logError("navigation: Detour refused the mesh parameters");
        freeWorld();
        return false;
    }
    for (NavTile& tile : data.tiles) {
        // The mesh takes ownership of this buffer through DT_TILE_FREE_DATA and releases it with
        // dtFree, so it has to come from dtAlloc and cannot be the vector's own memory.
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, tile.data.data(), tile.data.size());
        if (dtStatusFailed(mesh->addTile(copy, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes only when addTile succeeds, so a refused copy is freed here; tiles
            // added earlier go with the mesh.
            dtFree(copy);
            logError("navigation: Detour refused tile " + std::to_string(tile.x) + "," + std::to_string(tile.y));
            freeWorld();
            return false;
        }
    }
    query = dtAllocNavMeshQuery();
    // Room for every agent the scene has now (and the settings' start); more agents grow it.
    const int capacity = std::max({1, crowdSettings.maxAgents, int(agents.size())});
    // The order matters: the query and the crowd need the finished mesh, and each step runs only
    // if the one before it worked. 4096 is the number of nodes one path search may use.
    if (!query || dtStatusFailed(query->init(mesh, 4096)) || !(crowd = makeCrowd(capacity))) {
        logError("navigation: cannot set up path queries and the crowd");
        freeWorld();
        return false;
    }
    // With room for 256 set, 300 enabled agents give a capacity of 300; a setting of 0 with no
    // agents still gives 1.
    crowdCapacity = capacity;
    return true;
}

// Leaves the current crowd alone and hands the new one to the caller, who must free it.
dtCrowd* NavigationSystem::Impl::makeCrowd(int capacity) const {
    dtCrowd* made = dtAllocCrowd();
    if (!made || !made->init(capacity, crowdSettings.maxAgentRadius, mesh)) {
        dtFreeCrowd(made);
        return nullptr;
    }
    // One avoidance set-up for everyone: good enough for people walking past each other.
    dtObstacleAvoidanceParams avoid;
    // Starts from Detour's own values so the fields not set below keep them.
    std::memcpy(&avoid, made->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    made->setObstacleAvoidanceParams(0, &avoid);
    return made;
}

// Searches half a voxel higher than asked, as the mesh floats above the ground: with a cell height
// of 0.1, a point at y 0 is looked for around 0.05. The result stays in mesh heights, so callers
// pass it through toWorld before giving it out. When nothing is found, onMesh is left as it was.
dtPolyRef NavigationSystem::Impl::nearest(const glm::vec3& p, const glm::vec3& extents, glm::vec3& onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float point[3];
    const float center[3] = {p.x, p.y + surfaceLift(), p.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query->findNearestPoly(center, half, &filter, &ref, point)) || !ref) return 0;
    onMesh = toGlm(point);
    return ref;
}

// --- NavigationSystem ---

NavigationSystem::NavigationSystem(EngineCore& engine) : impl_(std::make_shared<Impl>(*this)) {
    // A loaded scene's sources woke before this is told, so the mesh is built once per load.
    std::weak_ptr<Impl> impl = impl_;
    // The listener holds only a weak pointer, so a scene loaded after the system is gone finds
    // nothing to call.
    engine.scenes().addSceneListener(
        [impl](Scene&) {
            if (auto alive = impl.lock()) alive->ensureMesh();
        },
        nullptr);
}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::setCacheFolder(std::string folder) { impl_->cacheFolder = std::move(folder); }
const std::string& NavigationSystem::cacheFolder() const { return impl_->cacheFolder; }

void NavigationSystem::setBuildSettings(const NavBuildSettings& settings) {
    impl_->build = settings;
    // Only marks the mesh, so several changes in a row cost one build.
    impl_->dirty = true;
}
const NavBuildSettings& NavigationSystem::buildSettings() const { return impl_->build; }

void NavigationSystem::setCrowdSettings(const NavCrowdSettings& settings) {
    impl_->crowdSettings = settings;
    // The crowd is sized and set up along with the mesh, so new settings need a rebuild; the mesh
    // itself can then come from the cache, since its key has not changed.
    impl_->dirty = true;
}
const NavCrowdSettings& NavigationSystem::crowdSettings() const { return impl_->crowdSettings; }

// Builds even when nothing has changed, whereas hasMesh builds only when the mesh is out of date.
bool NavigationSystem::rebuild() { return impl_->rebuild(); }
bool NavigationSystem::hasMesh() { return impl_->ensureMesh(); }
const NavBuildReport& NavigationSystem::lastBuild() const { return impl_->report; }

NavPath NavigationSystem::findPath(glm::vec3 from, glm::vec3 to) {
    NavPath path;
    if (!impl_->ensureMesh()) return path;
    glm::vec3 start, end;
    // A narrow box first: fewer polygons to look at for ends on the mesh; the whole box after.
    const glm::vec3 wide = impl_->crowdSettings.queryExtents;
    const float reach = impl_->crowdSettings.pathQueryFirstReach;
    // Only the sideways reach shrinks; the full height is kept. The defaults give half sizes 0.5,
    // 4, 0.5 before 2, 4, 2, and the minimum keeps the first box from being wider than the second.
    const glm::vec3 narrow{std::min(reach, wide.x), wide.y, std::min(reach, wide.z)};
    auto nearestEnd = [&](glm::vec3 point, glm::vec3& onMesh) {
        dtPolyRef ref = impl_->nearest(point, narrow, onMesh);
        return ref ? ref : impl_->nearest(point, wide, onMesh);
    };
    dtPolyRef startRef = nearestEnd(from, start);
    dtPolyRef endRef = nearestEnd(to, end);
    if (!startRef || !endRef) return path;

    constexpr int kMaxPolys = 1024;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    // The end in plain view across the mesh: the way is the straight line. The search over
    // polygons would find a way through their edges' middles, which across a few large polygons
    // of an open floor can bend round a corner of one for no reason.
    float hit = 0.0f, normal[3];
    // Detour sets hit to FLT_MAX when the ray meets no wall. The ray ignores height, so the last
    // polygon is compared too: a goal on a bridge above the start could otherwise pass as reached
    // along the floor below.
    if (dtStatusSucceed(impl_->query->raycast(startRef, &start.x, &end.x, &impl_->filter, &hit, normal, polys, &count,
                                              kMaxPolys)) &&
        hit == FLT_MAX && count > 0 && polys[count - 1] == endRef) {
        path.points = {impl_->toWorld(start), impl_->toWorld(end)};
        path.found = true;
        return path;
    }
    // The ray has already written to the count and the polygons, so the search starts afresh.
    count = 0;
    dtStatus status =
        impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys, &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    // A partial corridor ends in the polygon nearest the goal: aim at the closest point there.
    glm::vec3 target = end;
    // Besides an unreachable goal, this covers a search that ran out of nodes and a corridor
    // longer than the buffer.
    if (polys[count - 1] != endRef) {
        path.partial = true;
        float closest[3];
        if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
            target = toGlm(closest);
    }
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // Pulls the corridor of polygons tight into the corners where the way turns, including both
    // ends.
    impl_->query->findStraightPath(&start.x, &target.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                   kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) path.points.push_back(impl_->toWorld(&corners[i * 3]));
    // True for a partial path as well, so a caller who must reach the goal has to check both
    // flags.
    path.found = cornerCount > 0;
    return path;
}

std::optional<glm::vec3> NavigationSystem::nearestPoint(glm::vec3 position, std::optional<glm::vec3> extents) {
    if (!impl_->ensureMesh()) return std::nullopt;
    glm::vec3 onMesh;
    if (!impl_->nearest(position, extents.value_or(impl_->crowdSettings.queryExtents), onMesh)) return std::nullopt;
    return impl_->toWorld(onMesh);
}

std::optional<glm::vec3> NavigationSystem::randomPoint() {
    if (!impl_->ensureMesh()) return std::nullopt;
    randomSource = &impl_->rng;
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(impl_->query->findRandomPoint(&impl_->filter, nextRandom, &ref, point)) || !ref)
        return std::nullopt;
    return impl_->toWorld(point);
}

std::optional<glm::vec3> NavigationSystem::randomPointAround(glm::vec3 center, float radius) {
    // Written as a negated comparison so that NaN is refused along with zero and negative radii.
    if (!impl_->ensureMesh() || !(radius > 0.0f)) return std::nullopt;
    glm::vec3 start;
    dtPolyRef startRef = impl_->nearest(center, impl_->crowdSettings.queryExtents, start);
    if (!startRef) return std::nullopt;
    randomSource = &impl_->rng;
    // Detour picks among polygons touching the circle, so a point may lie outside it: draw again.
    for (int attempt = 0; attempt < 32; ++attempt) {
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusFailed(impl_->query->findRandomPointAroundCircle(startRef, &start.x, radius, &impl_->filter,
                                                                     nextRandom, &ref, point)) ||
            !ref)
            return std::nullopt;
        // Measured across the ground only, so a slope does not shorten the reach.
        if (glm::distance(glm::vec2(point[0], point[2]), glm::vec2(start.x, start.z)) <= radius)
            return impl_->toWorld(point);
    }
    // After 32 misses, likely when a small circle lies in a very large polygon, the centre's own
    // mesh point is returned; it is at distance 0 and so keeps the promise about the radius.
    return impl_->toWorld(start);
}

// The same seed, mesh and order of random queries give the same points again.
void NavigationSystem::setRandomSeed(std::uint32_t seed) { impl_->rng.seed(seed); }

void NavigationSystem::sourceChanged(NavMeshSource* source, bool enabled) {
    auto& list = impl_->sources;
    // Removing first keeps a source that is enabled twice from being listed twice, which would add
    // its triangles twice.
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
    if (enabled) list.push_back(source);
    impl_->dirty = true;
}

void registerNavComponents(ComponentTypes& types) {
    types.registerType<NavMeshSource>();
    types.registerType<NavAgent>();
}

NavigationSystem* installNavigation(EngineCore& engine, std::string cacheFolder) {
    // The engine owns the system. Its constructor only registers the listener, so the folder set
    // next is in place before the first scene load builds a mesh.
    auto* system = engine.addSystem(std::make_unique<NavigationSystem>(engine));
    system->setCacheFolder(std::move(cacheFolder));
    return system;
}

}  // namespace platform
