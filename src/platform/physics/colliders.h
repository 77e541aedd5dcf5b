// Colliders: box, sphere, capsule and triangle-mesh shapes, each solid or a trigger volume, with a
// friction material.
//
// A collider on an object with a Rigidbody, or under one, is part of that body; any other collider
// is static and follows its transform when a script moves it. A trigger volume never pushes:
// it reports onTriggerEnter / onTriggerLeave to the components of both objects (see physics.h).
// Shapes are sized by the object's world scale. Shape, trigger flag and material change through
// setters (or written by name: scene files, the inspector, the driver), which tell the world; a
// change takes effect at the next physics step, casts in between see the shape as it was. The
// world looks only at colliders that changed or whose objects moved, so a level's statics cost
// nothing per step.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/record_pool.h"
#include "platform/scene/component.h"

namespace platform {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace detail

// Bullet keeps one friction value per body: it uses dynamicFriction (combined as the average of the
// two sides); staticFriction is kept for scripts that read it and for a later finer solver.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;  // [Limit: >= 0]
    float staticFriction = 0.6f;   // [Limit: >= 0]
    float bounciness = 0.0f;       // [Limit: 0..1]; combined as the average of the two sides
    bool operator==(const PhysicsMaterial&) const = default;
};

// A box in world space around a collider.
struct ColliderBounds {
    glm::vec3 centre{0.0f};
    glm::vec3 extents{0.0f};  // half-size along each world axis
};

namespace detail {
// What a collider's shape is made from; the world rebuilds the shape when this changes.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    std::uint64_t meshVersion = 0;
    bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void onFieldsWritten() override { markChanged(); }

    // Offset of the shape in the object's local space.
    glm::vec3 centre() const { return centre_; }
    void setCentre(glm::vec3 centre);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    // The body this collider is part of (on its object or a parent), if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the physics world holds it.
    ColliderBounds bounds() const;
    virtual detail::ShapeDesc shapeDesc() const = 0;

protected:
    Collider() = default;
    // The shape, trigger flag or material changed: the world looks at this collider next step.
    void markChanged();

private:
    friend class detail::PhysicsWorld;
    detail::RecordHandle<detail::ColliderRecord> record_;  // its record in the world, null while out of one
    glm::vec3 centre_{0.0f};
    bool isTrigger_ = false;
    PhysicsMaterial material_;
};

class BoxCollider final : public Collider {
    MALLDAY_COMPONENT(BoxCollider)
public:
    // Full edge lengths, local units [Limit: > 0].
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);

    void describe(Describer& d) override;
    detail::ShapeDesc shapeDesc() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
    MALLDAY_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }  // [Limit: > 0]
    void setRadius(float radius);

    void describe(Describer& d) override;
    detail::ShapeDesc shapeDesc() const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    MALLDAY_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }  // end to end, caps included; never less than 2 × radius
    void setHeight(float height);
    int direction() const { return direction_; }  // long axis: 0 = X, 1 = Y (upright), 2 = Z
    void setDirection(int direction);             // may change at run time

    void describe(Describer& d) override;
    detail::ShapeDesc shapeDesc() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh (floors, houses, the mall). On a moving body it still works but only
// against box, sphere and capsule shapes.
class MeshCollider final : public Collider {
    MALLDAY_COMPONENT(MeshCollider)
public:
    const std::vector<glm::vec3>& vertices() const { return vertices_; }  // local space
    const std::vector<int>& triangles() const { return triangles_; }      // three vertex indices each

    void describe(Describer& d) override;
    detail::ShapeDesc shapeDesc() const override;
    // Replaces the mesh; the world rebuilds the shape at the next step. Bad indices are logged and
    // their triangles dropped.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
    // The same from a drawn mesh's arrays, placed in the object's space by `meshToObject` (the
    // mesh renderer's mesh matrix), so the collider matches what is drawn.
    void setMesh(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                 const glm::mat4& meshToObject);

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    std::uint64_t meshVersion_ = 0;
};

}  // namespace platform
