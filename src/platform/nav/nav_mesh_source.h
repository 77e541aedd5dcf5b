// Marks static geometry the navigation mesh is built from: a box, a plane or given triangles.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

// World-space triangles with one walkable flag per triangle, as the mesh builder reads them.
struct NavGeometry {
    std::vector<float> vertices;         // x, y, z per vertex
    std::vector<int> indices;            // three per triangle
    std::vector<std::uint8_t> walkable;  // one per triangle: 1 walkable ground, 0 blocks only
    int triangleCount() const { return int(indices.size() / 3); }
};

// The geometry is read when the mesh is built (a scene load, or the frame after a source was
// enabled or disabled); moving a source afterwards does not change the mesh until the next build.
class NavMeshSource final : public Component {
    MALLDAY_COMPONENT(NavMeshSource)
public:
    enum class Shape { Box = 0, Plane = 1, Triangles = 2 };

    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};    // full extents in the object's local space; a plane uses x and z
    glm::vec3 center{0.0f};  // local offset of the shape's centre
    // Walkable ground (true) or an obstacle that only blocks (false): agents never stand on top
    // of a blocking source however low it is.
    bool walkable = true;

    // Local-space triangles (x, y, z per vertex; three indices per triangle, wound so that
    // cross(b - a, c - a) points out of the walkable side). Switches the shape to Triangles.
    // Indices out of range are dropped with a log line when the mesh is built.
    void setTriangles(std::vector<float> vertices, std::vector<int> indices);
    const std::vector<float>& triangleVertices() const { return vertices_; }
    const std::vector<int>& triangleIndices() const { return indices_; }

    // Appends this source's triangles in world space.
    void appendWorldGeometry(NavGeometry& out) const;

    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
