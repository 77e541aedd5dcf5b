// The builders' common collector: meshes by look, box colliders, walkable and blocking triangles.
#include "ambient/world/world_pieces.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/nav/nav_mesh_source.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace world {
namespace {

// Geometry piles up in four mesh builders and plain arrays while a world builder runs, and becomes
// components only in apply. The shape methods append to the solid, ground, glow or glass mesh;
// those that matter to the game also record a collider box or push triangles into the walkable or
// the blocking arrays. apply then moves meshes and triangles out, so the collector is spent
// afterwards. Triangle vertices are flat x, y, z floats, and each new shape offsets its indices by
// the vertices already there, so many shapes share one array.
void appendBoxTriangles(std::vector<float>& vertices, std::vector<int>& indices, glm::vec3 c, glm::vec3 s) {
    const glm::vec3 h = s * 0.5f;
    const int base = int(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        vertices.push_back(c.x + ((i & 1) ? h.x : -h.x));
        vertices.push_back(c.y + ((i & 2) ? h.y : -h.y));
        vertices.push_back(c.z + ((i & 4) ? h.z : -h.z));
    }
    // Corner i has x from bit 0, y from bit 1, z from bit 2; each face wound outwards.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) {
        // Splits the quad along the diagonal from its first to its third corner, keeping the
        // winding: {1, 3, 7, 5} becomes triangles 1, 3, 7 and 1, 7, 5.
        const int q[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
        for (int k : q) indices.push_back(base + k);
    }
}

}  // namespace

void WorldPieces::box(glm::vec3 centre, glm::vec3 size, Color color, Kind kind) {
    solid_.append(platform::makeBox(size), glm::translate(glm::mat4(1.0f), centre), color);
    if (kind == Kind::Visual) return;
    colliders_.push_back({centre, size});
    if (kind == Kind::Solid) addBlocker(centre, size);
    else addWalkableTop(centre, size);
}

void WorldPieces::turnedBox(glm::vec3 centre, glm::vec3 size, float yawDegrees, Color color) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    // Multiplied on the right, so the turn acts first, about the box's own centre; the other order
    // would swing the box round the object's origin.
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    solid_.append(platform::makeBox(size), m, color);
}

void WorldPieces::cylinder(glm::vec3 base, float radius, float height, Color color, int segments, Kind kind) {
    const glm::vec3 centre = base + glm::vec3(0, height * 0.5f, 0);
    solid_.append(platform::makeCylinder(radius, height, segments), glm::translate(glm::mat4(1.0f), centre), color);
    if (kind == Kind::Visual) return;
    // The game sees a square box a little narrower than the drawn round: radius 0.5 gives sides of
    // 0.8, so its faces lie 0.4 from the axis and its corners about 0.57.
    const glm::vec3 size(radius * 1.6f, height, radius * 1.6f);
    colliders_.push_back({centre, size});
    if (kind == Kind::Solid) addBlocker(centre, size);
    else addWalkableTop(centre, size);
}

void WorldPieces::sphere(glm::vec3 centre, float radius, Color color, int segments) {
    // The third argument follows the segment count but never drops below 3: 8 segments give 5, 6
    // give 4, and 3 would give 2 but is raised to 3.
    solid_.append(platform::makeSphere(radius, segments, std::max(3, segments * 2 / 3)),
                  glm::translate(glm::mat4(1.0f), centre), color);
}

void WorldPieces::flat(float x0, float z0, float x1, float z1, float y, Color color, bool walkable) {
    // Sorting the corners keeps the winding, and so the upward face, the same whichever way round
    // the caller names them.
    if (x1 < x0) std::swap(x0, x1);
    if (z1 < z0) std::swap(z0, z1);
    ground_.setColor(color);
    ground_.addFlatQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
    if (!walkable) return;
    const int base = int(walkVertices_.size() / 3);
    const float corners[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
    for (const auto& c : corners) walkVertices_.insert(walkVertices_.end(), {c[0], y, c[1]});
    for (int k : {0, 1, 2, 0, 2, 3}) walkIndices_.push_back(base + k);
}

void WorldPieces::ceiling(float x0, float z0, float x1, float z1, float y, Color color) {
    if (x1 < x0) std::swap(x0, x1);
    if (z1 < z0) std::swap(z0, z1);
    solid_.setColor(color);
    solid_.addFlatQuad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
    // A colour set on the builder outlasts the call, so white is put back for the shapes that
    // follow. The ground mesh needs no such reset: only flat writes to it, and it sets a colour
    // each time.
    solid_.setColor(Color::white());
}

void WorldPieces::glow(glm::vec3 centre, glm::vec3 size, Color color) {
    glow_.append(platform::makeBox(size), glm::translate(glm::mat4(1.0f), centre), color);
}

void WorldPieces::glass(glm::vec3 centre, glm::vec3 size, Color color) {
    glass_.append(platform::makeBox(size), glm::translate(glm::mat4(1.0f), centre), color);
    colliders_.push_back({centre, size});
    addBlocker(centre, size);
}

// The corners are not sorted as in flat, so pass x0 < x1 and z0 < z1; swapping one pair alone
// would turn the slopes inwards. With x from 0 to 4, y 3 and rise 1, the ridge runs at x 2, height
// 4. Nothing is added for colliders or walkers.
void WorldPieces::gableRoof(float x0, float z0, float x1, float z1, float y, float rise, Color color) {
    const float xm = (x0 + x1) * 0.5f, top = y + rise;
    solid_.setColor(color);
    // The two slopes, then the two gable ends, each wound to face outwards.
    solid_.addFlatQuad({x0, y, z1}, {xm, top, z1}, {xm, top, z0}, {x0, y, z0});
    solid_.addFlatQuad({x1, y, z0}, {xm, top, z0}, {xm, top, z1}, {x1, y, z1});
    solid_.addFlatTriangle({x0, y, z1}, {x1, y, z1}, {xm, top, z1});
    solid_.addFlatTriangle({x1, y, z0}, {x0, y, z0}, {xm, top, z0});
    solid_.setColor(Color::white());
}

void WorldPieces::mesh(const platform::MeshData& data, const glm::mat4& transform, Color color) {
    solid_.append(data, transform, color);
}

void WorldPieces::collider(glm::vec3 centre, glm::vec3 size, bool blocksWalkers) {
    colliders_.push_back({centre, size});
    if (blocksWalkers) addBlocker(centre, size);
}

void WorldPieces::addBlocker(glm::vec3 centre, glm::vec3 size) {
    appendBoxTriangles(blockVertices_, blockIndices_, centre, size);
}

void WorldPieces::addWalkableTop(glm::vec3 centre, glm::vec3 size) {
    // The whole box goes in as walkable: its top is ground, its sides are too steep to stand on.
    appendBoxTriangles(walkVertices_, walkIndices_, centre, size);
}

void WorldPieces::apply(platform::SceneObject& object) {
    auto draw = [&](platform::MeshBuilder& builder, int drawOrder, float alpha, bool lit = true) {
        // A look nobody used gets no renderer, so an object carries between zero and four of them.
        if (builder.vertexCount() == 0) return;
        auto* renderer = object.addComponent<platform::MeshRenderer>();
        renderer->color = {1, 1, 1, alpha};
        renderer->lit = lit;
        renderer->drawOrder = drawOrder;
        renderer->drawDistance = drawDistance_;
        renderer->fadesInSightLine = !sightBlockers_.empty();
        renderer->sightBlockers = sightBlockers_;
        renderer->setMesh(platform::makeMesh(std::move(builder).build(), object.name()));
    };
    draw(ground_, 1, 1.0f);
    draw(solid_, 0, 1.0f);
    draw(glow_, 0, 1.0f, false);
    draw(glass_, 0, 0.999f);  // below 1: drawn blended, after everything opaque (the panes' own alpha shows)
    for (const Box& b : colliders_) {
        auto* collider = object.addComponent<platform::BoxCollider>();
        collider->setCentre(b.centre);
        collider->setSize(b.size);
    }
    if (!walkIndices_.empty()) {
        auto* source = object.addComponent<platform::NavMeshSource>();
        source->setTriangles(std::move(walkVertices_), std::move(walkIndices_));
    }
    // Walkability is a flag on the whole source, so blocking triangles need a component of their
    // own beside the walkable one.
    if (!blockIndices_.empty()) {
        auto* source = object.addComponent<platform::NavMeshSource>();
        source->walkable = false;
        source->setTriangles(std::move(blockVertices_), std::move(blockIndices_));
    }
}

}  // namespace world
