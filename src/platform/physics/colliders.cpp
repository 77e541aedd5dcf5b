// Collider components: their fields, joining and leaving the world, bounds.
#include "platform/physics/colliders.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Keeps collider settings on the component and passes them to a physics world through record_,
// which is null while the collider is in none. Enabling adds the collider to its world; disabling
// or destroying it takes it out. Setters store the value first and then call markChanged, so the
// world is told after the new value is in place. Each shape class describes itself on request
// through shapeDesc, which reads the current fields.
Collider::~Collider() {
    if (record_) record_->world->remove(*this, false);
}

void Collider::describe(Describer& d) {
    d.field("centre", centre_);
    d.field("isTrigger", isTrigger_);
    MALLDAY_FIELDS_OF(d, material_, dynamicFriction, staticFriction, bounciness);
}

// Without a record this does nothing, and the new value simply stays in the field. Any new setter
// that affects the shape, placement or material must end with this call, or the world is not told.
void Collider::markChanged() {
    if (record_) record_->world->noteChanged(*record_);
}

void Collider::setCentre(glm::vec3 centre) {
    centre_ = centre;
    markChanged();
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    markChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    markChanged();
}

void Collider::onEnable() {
    if (detail::PhysicsWorld* world = detail::worldOf(*this)) world->add(*this);
}

void Collider::onDisable() {
    if (record_) record_->world->remove(*this);
}

// The body the world has recorded wins. Failing that, the search starts at the collider's own
// object and climbs, so the nearest active and enabled body is returned and disabled ones are
// passed over. Null means there is none up to the root.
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
    // The centre goes through the full transform, but the extents take only the scale, so a
    // rotated shape may reach outside this box.
    return {t.transformPoint(centre_), detail::shapeExtents(shapeDesc(), t.lossyScale())};
}

// --- shapes ---

void BoxCollider::describe(Describer& d) {
    Collider::describe(d);
    d.field("size", size_);
}

void BoxCollider::setSize(glm::vec3 size) {
    size_ = size;
    markChanged();
}

detail::ShapeDesc BoxCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Box;
    desc.size = size_;
    return desc;
}

void SphereCollider::describe(Describer& d) {
    Collider::describe(d);
    d.field("radius", radius_);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    markChanged();
}

detail::ShapeDesc SphereCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Sphere;
    desc.radius = radius_;
    return desc;
}

void CapsuleCollider::describe(Describer& d) {
    Collider::describe(d);
    d.field("radius", radius_);
    d.field("height", height_);
    d.field("direction", direction_);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    markChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    markChanged();
}

void CapsuleCollider::setDirection(int direction) {
    direction_ = direction;
    markChanged();
}

detail::ShapeDesc CapsuleCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Capsule;
    desc.radius = radius_;
    desc.height = height_;
    desc.direction = direction_;
    return desc;
}

void MeshCollider::describe(Describer& d) {
    Collider::describe(d);
    d.field("vertices", vertices_);
    d.field("triangles", triangles_);
}

detail::ShapeDesc MeshCollider::shapeDesc() const {
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::Mesh;
    // These point into the component's own lists, not at copies, so the description must not
    // outlive the collider or be kept across a setMesh.
    desc.vertices = &vertices_;
    desc.triangles = &triangles_;
    // Sizes count too, so a scene file or the driver writing the lists is noticed.
    desc.meshVersion = meshVersion_ * 1000003u + vertices_.size() * 31u + triangles_.size();
    return desc;
}

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices_ = std::move(newVertices);
    triangles_ = std::move(newTriangles);
    ++meshVersion_;
    markChanged();
}

void MeshCollider::setMesh(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                           const glm::mat4& meshToObject) {
    std::vector<glm::vec3> placed;
    placed.reserve(positions.size());
    // The w of 1 lets the matrix's translation apply to the points.
    for (glm::vec3 p : positions) placed.push_back(glm::vec3(meshToObject * glm::vec4(p, 1.0f)));
    std::vector<int> triangles;
    triangles.reserve(indices.size());
    for (std::uint32_t i : indices) triangles.push_back(i > 0x7fffffffu ? -1 : int(i));  // too big: dropped as bad
    // Hands over to the two-argument overload, which raises the version and notifies the world
    // once both lists are complete.
    setMesh(std::move(placed), std::move(triangles));
}

}  // namespace platform
