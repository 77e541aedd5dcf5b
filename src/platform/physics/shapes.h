// Bullet shapes from collider descriptions. Platform-internal.
#pragma once

#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/colliders.h"

namespace platform::detail {

// The shape for `desc` at world scale `scale`; a mesh shape keeps its triangles in `mesh`. Returns
// nullptr (having logged why, naming `who`) when nothing can be built, such as an empty mesh.
std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc, glm::vec3 scale,
                                            std::unique_ptr<btTriangleMesh>& mesh, const std::string& who);

// Half-size of the shape before rotation, for bounds of colliders not in a world.
glm::vec3 shapeExtents(const ShapeDesc& desc, glm::vec3 scale);

}  // namespace platform::detail
