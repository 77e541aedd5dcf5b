// Building box, sphere, capsule and triangle-mesh shapes, sized by the object's world scale.
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/bullet_math.h"

namespace platform::detail {
namespace {

constexpr float kSmallest = 0.001f;    // a shape never shrinks below a millimetre
constexpr float kMeshMargin = 0.005f;  // thin, so bodies rest on the triangles, not above them

// Turns any input into a usable size: -2 from a mirrored scale becomes 2, while zero, NaN and
// infinity become 0.001.
float positive(float value) { return std::isfinite(value) ? std::max(std::abs(value), kSmallest) : kSmallest; }

// Capsule radius and full height along `axis`, scaled.
void capsuleSize(const ShapeDesc& d, glm::vec3 s, float& radius, float& height) {
    // Out-of-range directions take the nearest axis, so 5 means z. The callers clamp the same way,
    // which keeps the size and the chosen axis in agreement.
    int axis = std::clamp(d.direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::abs(s[i]));
    // A capsule stays round, so the larger of the two cross scales sets the radius. Along y with
    // scale (2, 3, 1), radius 0.5 and height 2 become radius 1 and height 6.
    radius = positive(d.radius * across);
    // The caps alone take up two radii, so a shorter height is raised to that. The distance
    // between cap centres then cannot go negative; at zero the capsule is a sphere.
    height = std::max(positive(d.height * std::abs(s[axis])), 2.0f * radius);
}

std::unique_ptr<btCollisionShape> makeMesh(const ShapeDesc& d, glm::vec3 s, std::unique_ptr<btTriangleMesh>& mesh,
                                           const std::string& who) {
    // Frees the triangles of an earlier build first, so a failure leaves `mesh` empty. A shape
    // built on them still points there and must not be used after this call.
    mesh.reset();
    if (!d.vertices || !d.triangles || d.triangles->empty()) return nullptr;
    const auto& vertices = *d.vertices;
    const auto& indices = *d.triangles;
    if (indices.size() % 3 != 0)
        logError(who + ": mesh has " + std::to_string(indices.size()) +
                 " indices, not a multiple of 3; the rest is dropped");
    // Asks for 32-bit indices, so large meshes do not overflow 16 bits, and for three-component
    // vertices.
    auto built = std::make_unique<btTriangleMesh>(true, false);
    int dropped = 0;
    // The bound skips an incomplete tail: 7 indices give triangles starting at 0 and 3, and the
    // last index is never read.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        int n = int(vertices.size());
        // Checked before the vertices are read, since a bad index would reach outside the array.
        // Only that triangle is lost.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) {
            ++dropped;
            continue;
        }
        // The scale goes into the vertices, so a new scale needs a new build. The final false
        // skips Bullet's search for duplicate vertices.
        built->addTriangle(toBt(vertices[std::size_t(ia)] * s), toBt(vertices[std::size_t(ib)] * s),
                           toBt(vertices[std::size_t(ic)] * s), false);
    }
    if (dropped > 0)
        logError(who + ": " + std::to_string(dropped) + " mesh triangle(s) name vertices that do not exist; dropped");
    if (built->getNumTriangles() == 0) {
        logError(who + ": mesh has no usable triangles; the collider does nothing");
        return nullptr;
    }
    // The shape keeps a pointer to the triangles instead of a copy, so they must outlive it.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(built.get(), true);
    shape->setMargin(kMeshMargin);
    // Moving the owner leaves the triangles at the same address, so the shape's pointer stays
    // valid.
    mesh = std::move(built);
    return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d, glm::vec3 s, std::unique_ptr<btTriangleMesh>& mesh,
                                            const std::string& who) {
    using Kind = ShapeDesc::Kind;
    switch (d.kind) {
        case Kind::Box: {
            glm::vec3 half(positive(d.size.x * s.x) * 0.5f, positive(d.size.y * s.y) * 0.5f,
                           positive(d.size.z * s.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The default margin would round a small box away; keep it below a fifth of the size.
            box->setMargin(std::min(btScalar(0.04), btScalar(std::min({half.x, half.y, half.z}) * 0.2f)));
            return box;
        }
        case Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            float across = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            return std::make_unique<btSphereShape>(positive(d.radius * across));
        }
        case Kind::Capsule: {
            float radius = 0, height = 0;
            capsuleSize(d, s, radius, height);
            float between = height - 2.0f * radius;  // Bullet's height is between the cap centres
            // Each Bullet capsule class has a fixed axis; the default case is y. Radius 1 and
            // height 6 pass 4 as the distance.
            switch (std::clamp(d.direction, 0, 2)) {
                case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
                case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
                default: return std::make_unique<btCapsuleShape>(radius, between);
            }
        }
        case Kind::Mesh: return makeMesh(d, s, mesh, who);
    }
    return nullptr;
}

glm::vec3 shapeExtents(const ShapeDesc& d, glm::vec3 s) {
    using Kind = ShapeDesc::Kind;
    switch (d.kind) {
        // Boxes and spheres skip the minimum size that makeShape enforces, so a zero size gives
        // zero extents here.
        case Kind::Box: return glm::abs(d.size * s) * 0.5f;
        case Kind::Sphere: {
            float r = d.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            return glm::vec3(r);
        }
        case Kind::Capsule: {
            float radius = 0, height = 0;
            capsuleSize(d, s, radius, height);
            glm::vec3 e(radius);
            // Half the full height, caps included: radius 1 and height 6 along y give (1, 3, 1).
            e[std::clamp(d.direction, 0, 2)] = height * 0.5f;
            return e;
        }
        case Kind::Mesh: {
            if (!d.vertices || d.vertices->empty()) return glm::vec3(0.0f);
            // Starting from the first vertex, not zero, keeps the origin out of the bounds of a
            // mesh that lies away from it.
            glm::vec3 lo((*d.vertices)[0] * s), hi = lo;
            for (glm::vec3 v : *d.vertices) {
                // Compared after scaling, so a negative scale cannot swap the low and high
                // corners.
                lo = glm::min(lo, v * s);
                hi = glm::max(hi, v * s);
            }
            // Only the half-size is returned: x from 2 to 6 gives 2, and the centre at 4 is not
            // reported.
            return (hi - lo) * 0.5f;
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace platform::detail
