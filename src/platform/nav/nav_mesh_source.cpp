// Turns a navigation source's box, plane or triangles into world-space triangles.
#include "platform/nav/nav_mesh_source.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/base/log.h"
#include "platform/nav/navigation_system.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace platform {

namespace {

// Builds world-space triangles for the navigation mesh from one source component. The appender
// transforms each local point by the object's world matrix, adds it to the shared output and
// returns its index, and its quads are two triangles each. A plane is one quad and a box six,
// while given triangles are copied with their indices shifted. Output is added to, never cleared,
// so several sources can fill the same geometry one after another. Enabling or disabling a source
// only tells the navigation system, which reads the geometry later.
struct Appender {
    NavGeometry& out;
    glm::mat4 world;
    std::uint8_t walkable;

    int vertex(glm::vec3 local) {
        glm::vec3 p = glm::vec3(world * glm::vec4(local, 1.0f));
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        return int(out.vertices.size() / 3) - 1;
    }
    // One face of a box or the plane: a quad wound so its normal faces `outward` in the world,
    // whatever mirroring the object's scale carries.
    void quad(glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 outwardLocal) {
        int i0 = vertex(c - u - v), i1 = vertex(c + u - v), i2 = vertex(c + u + v), i3 = vertex(c - u + v);
        glm::vec3 outward = glm::mat3(world) * outwardLocal;
        auto at = [&](int i) {
            return glm::vec3(out.vertices[i * 3], out.vertices[i * 3 + 1], out.vertices[i * 3 + 2]);
        };
        glm::vec3 n = glm::cross(at(i1) - at(i0), at(i2) - at(i0));
        // With u, v and outward all carried by the same matrix, this dot product has the sign of
        // the matrix's determinant times the local one, so uneven scale cannot upset it and no
        // inverse transpose is needed. A scale of -1 on x turns the plane's cross product downward
        // while outward stays up, and swapping two opposite corners reverses both triangles.
        if (glm::dot(n, outward) < 0.0f) std::swap(i1, i3);
        out.indices.insert(out.indices.end(), {i0, i1, i2, i0, i2, i3});
        out.walkable.insert(out.walkable.end(), {walkable, walkable});
    }
};

}  // namespace

void NavMeshSource::setTriangles(std::vector<float> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Without this the arrays would be ignored, as the build reads them only for this shape. A
    // mesh that is already built keeps the old triangles until its next rebuild.
    shape = Shape::Triangles;
}

void NavMeshSource::appendWorldGeometry(NavGeometry& out) const {
    Appender a{out, object().transform().worldMatrix(), std::uint8_t(walkable ? 1 : 0)};
    glm::vec3 h = size * 0.5f;
    switch (shape) {
        case Shape::Plane: a.quad(center, {0, 0, h.z}, {h.x, 0, 0}, {0, 1, 0}); break;
        case Shape::Box:
            a.quad(center + glm::vec3(0, h.y, 0), {0, 0, h.z}, {h.x, 0, 0}, {0, 1, 0});
            a.quad(center - glm::vec3(0, h.y, 0), {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
            a.quad(center + glm::vec3(h.x, 0, 0), {0, h.y, 0}, {0, 0, h.z}, {1, 0, 0});
            a.quad(center - glm::vec3(h.x, 0, 0), {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
            a.quad(center + glm::vec3(0, 0, h.z), {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
            a.quad(center - glm::vec3(0, 0, h.z), {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -1});
            break;
        case Shape::Triangles: {
            int count = int(vertices_.size() / 3);
            // Must be read before the vertices below are added: with 8 vertices already in the
            // output, local index 2 becomes 10.
            int base = int(out.vertices.size() / 3);
            for (int i = 0; i < count; ++i) a.vertex({vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]});
            int dropped = 0;
            // The bound skips an incomplete triple at the end. A dropped triangle adds neither
            // indices nor a flag, which keeps the flags in step with the triangles.
            for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
                int i0 = indices_[t], i1 = indices_[t + 1], i2 = indices_[t + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
                    ++dropped;
                    continue;
                }
                out.indices.insert(out.indices.end(), {base + i0, base + i1, base + i2});
                out.walkable.push_back(a.walkable);
            }
            if (dropped > 0)
                logError("NavMeshSource on " + object().path() + ": " + std::to_string(dropped) +
                         " triangles with indices out of range were left out");
            break;
        }
    }
}

void NavMeshSource::describe(Describer& d) {
    MALLDAY_FIELDS(d, shape);  // 0 box, 1 plane, 2 triangles
    MALLDAY_FIELDS(d, size, center, walkable);
    // keyed without the private member's trailing underscore
    d.field("vertices", vertices_);  // triangles shape: local x, y, z per vertex
    d.field("indices", indices_);    // triangles shape: three per triangle
}

void NavMeshSource::onEnable() {
    // With no current engine or no navigation system, enabling does nothing.
    if (EngineCore* e = EngineCore::current())
        if (auto* nav = e->system<NavigationSystem>()) nav->sourceChanged(this, true);
}

// Takes the pointer off the system's list, so later builds do not read a disabled source.
void NavMeshSource::onDisable() {
    if (EngineCore* e = EngineCore::current())
        if (auto* nav = e->system<NavigationSystem>()) nav->sourceChanged(this, false);
}

}  // namespace platform
