// Triangle meshes kept on the CPU (physics builds colliders from the same data), the builder that
// roads and buildings use, and the shape generators (box, plane, cylinder, sphere, capsule, prism).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/image.h"

namespace platform {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// Parallel arrays, one entry a vertex; three indices a triangle, counter-clockwise seen from the
// front. Vertex colours multiply the material colour (white when a builder set none).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return positions.empty() || indices.empty(); }
    Bounds bounds() const;
    // True when the arrays line up and every index is in range; logs the first fault found.
    bool valid(const std::string& what = "mesh") const;
};

// A mesh the renderers can draw. GL uploads it once and again after setData bumps the revision;
// the copy on the GPU goes away some frames after the last reference does.
class Mesh {
public:
    explicit Mesh(MeshData data, std::string name = {});

    const MeshData& data() const { return data_; }
    const std::string& name() const { return name_; }
    const Bounds& bounds() const { return bounds_; }
    void setData(MeshData data);

    std::uint64_t id() const { return id_; }
    std::uint32_t revision() const { return revision_; }

private:
    MeshData data_;
    std::string name_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint32_t revision_ = 1;
};

using MeshRef = std::shared_ptr<const Mesh>;
MeshRef makeMesh(MeshData data, std::string name = {});

// Assembles MeshData by hand. Vertices take the current colour; indices count from the first
// vertex of this builder.
class MeshBuilder {
public:
    void setColor(Color color) { color_ = color; }
    std::uint32_t addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv = {0.0f, 0.0f});
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // a, b, c, d counter-clockwise seen from the front.
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // A flat quad with its own four vertices and the normal its winding gives (low-poly faces).
    void addFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void addFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Appends another mesh moved by transform (normals by its inverse transpose). Vertex colours
    // of the other mesh are multiplied by tint.
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f), Color tint = Color::white());
    // Replaces every normal with the area-weighted average of the faces that share the vertex.
    void recomputeSmoothNormals();

    size_t vertexCount() const { return data_.positions.size(); }
    const MeshData& data() const { return data_; }
    MeshData build() &&;
    MeshData build() const& { return data_; }

private:
    MeshData data_;
    Color color_ = Color::white();
};

// Shapes, centred on the origin unless told; Y is up. Segment counts are clamped to sane ranges
// (3..128) so a bad value in a scene file cannot ask for millions of triangles.
MeshData makeBox(const glm::vec3& size);
// Lies in XZ facing +Y; subdivisions >= 1 per side.
MeshData makePlane(const glm::vec2& size, int subdivisions = 1);
// Axis along Y, flat caps, smooth sides.
MeshData makeCylinder(float radius, float height, int segments = 16);
MeshData makeSphere(float radius, int segments = 16, int rings = 10);
// Axis along Y; height is the whole length including both half-sphere ends (>= 2 * radius).
MeshData makeCapsule(float radius, float height, int segments = 16, int rings = 8);
// Extrudes a simple polygon lying in XZ (x, z pairs, either winding) from y = 0 up to height,
// with a floor, a roof and flat walls. Concave outlines are triangulated by ear clipping.
MeshData makeExtrusion(const std::vector<glm::vec2>& outline, float height);

// Ear-clipping triangulation of a simple polygon; returns index triples into outline,
// counter-clockwise in the (x, y) plane of the points. Empty when the outline is degenerate.
std::vector<std::uint32_t> triangulatePolygon(const std::vector<glm::vec2>& outline);

}  // namespace platform
