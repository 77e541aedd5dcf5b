// Mesh renderer component: shape meshes shared between renderers, matrices, material.
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/render/component_list.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {

ComponentList<MeshRenderer>& enabledRenderers() {
    static ComponentList<MeshRenderer> list;
    return list;
}

float finiteSize(float v) { return std::isfinite(v) ? std::fabs(v) : 1.0f; }

}  // namespace

MeshRef sharedShapeMesh(MeshShape shape, float ratio, int segments, bool evenCut) {
    segments = std::clamp(segments, 3, 128);
    ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0f, 1000.0f) : 1.0f;
    if (shape != MeshShape::Capsule) ratio = 1.0f;
    if (shape == MeshShape::Box || shape == MeshShape::Plane) segments = 0;
    if (shape != MeshShape::Sphere && shape != MeshShape::Capsule) evenCut = false;
    // Keys round the proportion so near-equal capsules share a mesh.
    const auto key =
        std::make_tuple(static_cast<int>(shape), static_cast<int>(std::lround(ratio * 100.0f)), segments, evenCut);
    static std::map<std::tuple<int, int, int, bool>, std::weak_ptr<const Mesh>> cache;
    if (MeshRef hit = cache[key].lock()) return hit;
    // Rings: by default a few more than the segments ask for; an even cut steps as far in latitude
    // as around (half a turn over segments / 2 rings), which keeps the same outline tolerance.
    const int sphereRings = evenCut ? std::max(2, (segments + 1) / 2) : std::max(segments / 2 + 2, 4);
    const int capsuleRings = evenCut ? 2 * std::max(1, (segments + 3) / 4) : std::max(segments / 2, 4);
    MeshData data;
    switch (shape) {
        case MeshShape::Box: data = makeBox({1, 1, 1}); break;
        case MeshShape::Plane: data = makePlane({1, 1}); break;
        case MeshShape::Cylinder: data = makeCylinder(0.5f, 1.0f, segments); break;
        case MeshShape::Sphere: data = makeSphere(0.5f, segments, sphereRings); break;
        case MeshShape::Capsule:
            // Unit diameter: the height scales with the object, the ends stay round.
            data = makeCapsule(0.5f, ratio, segments, capsuleRings);
            break;
        case MeshShape::Custom: return nullptr;
    }
    MeshRef mesh = makeMesh(std::move(data), "shape");
    cache[key] = mesh;
    return mesh;
}

MeshRenderer::~MeshRenderer() { enabledRenderers().remove(this); }

void MeshRenderer::describe(Describer& d) {
    MALLDAY_FIELDS(d, shape);  // 0 box, 1 plane, 2 cylinder, 3 sphere, 4 capsule, 5 set by code
    MALLDAY_FIELDS(d, size, center, segments, color, lit, specular, drawOrder, drawDistance, fadesInSightLine);
}

void MeshRenderer::onEnable() { enabledRenderers().add(this); }
void MeshRenderer::onDisable() { enabledRenderers().remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::allEnabled() { return enabledRenderers().items(); }

void MeshRenderer::refresh() {
    if (shape == MeshShape::Custom) return;
    const int kind = static_cast<int>(shape);
    if (kind < 0 || kind > static_cast<int>(MeshShape::Custom)) {
        if (mesh_ || builtSegments_ != -2)
            logError("mesh renderer on '" + object().path() + "': unknown shape " + std::to_string(kind) +
                     ", nothing drawn");
        mesh_ = nullptr;
        builtSegments_ = -2;  // reported; quiet until the shape changes
        return;
    }
    const int wantSegments = std::clamp(segments, 3, 128);
    // Only capsules depend on the size; other shapes are scaled unit meshes.
    const glm::vec3 keySize = shape == MeshShape::Capsule ? size : glm::vec3(0.0f);
    if (mesh_ && builtShape_ == shape && builtSize_ == keySize && builtSegments_ == wantSegments) return;
    const float diameter = finiteSize(size.x);
    const float ratio = diameter > 1e-6f ? finiteSize(size.y) / diameter : 1.0f;
    mesh_ = sharedShapeMesh(shape, ratio, wantSegments);
    coarser_.clear();
    builtShape_ = shape;
    builtSize_ = keySize;
    builtSegments_ = wantSegments;
}

MeshRef MeshRenderer::mesh() {
    refresh();
    return mesh_;
}

bool MeshRenderer::isRound() const {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
}

MeshRef MeshRenderer::meshWithSegments(int segments) {
    refresh();
    if (!isRound() || !mesh_ || segments >= builtSegments_) return mesh_;
    segments = std::max(segments, 3);
    for (const auto& [count, mesh] : coarser_)
        if (count == segments) return mesh;
    const float diameter = finiteSize(size.x);
    const float ratio = diameter > 1e-6f ? finiteSize(size.y) / diameter : 1.0f;
    MeshRef mesh = sharedShapeMesh(shape, ratio, segments, true);
    coarser_.emplace_back(segments, mesh);
    return mesh;
}

glm::mat4 MeshRenderer::meshMatrix() {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    const glm::vec3 s(finiteSize(size.x), finiteSize(size.y), finiteSize(size.z));
    switch (shape) {
        case MeshShape::Box: return glm::scale(m, s);
        case MeshShape::Plane: return glm::scale(m, {s.x, 1.0f, s.z});
        case MeshShape::Cylinder: return glm::scale(m, {s.x, s.y, s.x});
        case MeshShape::Sphere:
        case MeshShape::Capsule: return glm::scale(m, glm::vec3(s.x));
        case MeshShape::Custom: return m;
    }
    return m;
}

glm::mat4 MeshRenderer::worldMatrix() {
    // The world matrix times meshMatrix(), a translation and a scale, written out: scaling the
    // columns gives the same values as the full product at a fraction of its cost, which adds up
    // over every renderer of every frame.
    const glm::mat4 m = meshMatrix();
    const glm::mat4& world = transform().worldMatrix();
    glm::mat4 out;
    out[0] = world[0] * m[0][0];
    out[1] = world[1] * m[1][1];
    out[2] = world[2] * m[2][2];
    out[3] = world[0] * m[3][0] + world[1] * m[3][1] + world[2] * m[3][2] + world[3];
    return out;
}

void MeshRenderer::setMesh(MeshRef mesh) {
    shape = MeshShape::Custom;
    mesh_ = std::move(mesh);
    coarser_.clear();
    builtShape_ = MeshShape::Custom;
}

Material MeshRenderer::material() const {
    Material m;
    m.color = {color.r, color.g, color.b, color.a};
    m.texture = texture_;
    m.lit = lit;
    m.specular = specular;
    m.drawOrder = drawOrder;
    return m;
}

}  // namespace platform
