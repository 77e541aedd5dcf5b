// Collider components: their fields, joining and leaving the world, bounds.
#include "platform/physics/colliders.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {

Collider::~Collider() {
    if (record_) record_->world->remove(*this, false);
}

void Collider::describe(Describer& d) {
    MALLDAY_FIELDS(d, centre, isTrigger);
    MALLDAY_FIELDS_OF(d, material, dynamicFriction, staticFriction, bounciness);
}

void Collider::onEnable() {
    if (detail::PhysicsWorld* world = detail::worldOf(*this)) world->add(*this);
}

void Collider::onDisable() {
    if (record_) record_->world->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (record_ && record_->body) return record_->body->component;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

ColliderBounds Collider::bounds() const {
    if (record_) return record_->world->boundsOf(*record_);
    // Not in a world: the shape's own box about its centre, unrotated.
    const Transform& t = object().transform();
    return {t.transformPoint(centre), detail::shapeExtents(shapeDesc(), t.lossyScale())};
}

// --- shapes ---

void BoxCollider::describe(Describer& d) {
    Collider::describe(d);
    MALLDAY_FIELDS(d, size);
}

detail::ShapeDesc BoxCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Box;
    desc.size = size;
    return desc;
}

void SphereCollider::describe(Describer& d) {
    Collider::describe(d);
    MALLDAY_FIELDS(d, radius);
}

detail::ShapeDesc SphereCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Sphere;
    desc.radius = radius;
    return desc;
}

void CapsuleCollider::describe(Describer& d) {
    Collider::describe(d);
    MALLDAY_FIELDS(d, radius, height, direction);
}

detail::ShapeDesc CapsuleCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.direction = direction;
    return desc;
}

void MeshCollider::describe(Describer& d) {
    Collider::describe(d);
    MALLDAY_FIELDS(d, vertices, triangles);
}

detail::ShapeDesc MeshCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Mesh;
    desc.vertices = &vertices;
    desc.triangles = &triangles;
    // Sizes count too, so a scene file or the driver writing the lists is noticed.
    desc.meshVersion = meshVersion_ * 1000003u + vertices.size() * 31u + triangles.size();
    return desc;
}

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++meshVersion_;
}

void MeshCollider::setMesh(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                           const glm::mat4& meshToObject) {
    std::vector<glm::vec3> placed;
    placed.reserve(positions.size());
    for (glm::vec3 p : positions) placed.push_back(glm::vec3(meshToObject * glm::vec4(p, 1.0f)));
    std::vector<int> triangles;
    triangles.reserve(indices.size());
    for (std::uint32_t i : indices) triangles.push_back(i > 0x7fffffffu ? -1 : int(i));  // too big: dropped as bad
    setMesh(std::move(placed), std::move(triangles));
}

}  // namespace platform
