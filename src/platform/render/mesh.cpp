// Mesh data checks, the Mesh resource and the builder.
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/base/log.h"

namespace platform {

// Checks triangle meshes stored as parallel vertex arrays plus an index list, and builds them
// piece by piece. The builder adds position, normal, uv and colour together, so its arrays stay
// equal in length, and triangles refer to vertices by the index that adding them returned. build()
// then moves the data out, and a Mesh wraps such data with an id, bounds and a revision. Replacing
// a Mesh's data refreshes the bounds and raises the revision but keeps the id.
Bounds MeshData::bounds() const {
    Bounds b;
    if (positions.empty()) return b;
    // Starting from a real vertex keeps the origin out of the box: x values 5 to 7 give 5..7, not
    // 0..7.
    b.min = b.max = positions.front();
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Normals are required, while uvs and colours may be left out entirely but not in part. The first
// mismatch is logged under the caller's label and ends the check. A mesh with no vertices and no
// indices passes.
bool MeshData::valid(const std::string& what) const {
    const size_t n = positions.size();
    auto fail = [&](const std::string& why) {
        logError(what + ": " + why);
        return false;
    };
    if (normals.size() != n) return fail("normals do not match positions");
    if (!uvs.empty() && uvs.size() != n) return fail("uvs do not match positions");
    if (!colors.empty() && colors.size() != n) return fail("colours do not match positions");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " out of range");
    return true;
}

Mesh::Mesh(MeshData data, std::string name)
    : data_(std::move(data)), name_(std::move(name)), id_(nextRenderResourceId()) {
    // Read from data_, since the parameter has already been moved from.
    bounds_ = data_.bounds();
}

void Mesh::setData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.bounds();
    ++revision_;
}

MeshRef makeMesh(MeshData data, std::string name) { return std::make_shared<Mesh>(std::move(data), std::move(name)); }

// The vertex takes the builder's current colour. The returned index is what addTriangle and
// addQuad expect.
std::uint32_t MeshBuilder::addVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    data_.positions.push_back(position);
    data_.normals.push_back(normal);
    data_.uvs.push_back(uv);
    data_.colors.push_back(color_);
    return static_cast<std::uint32_t>(data_.positions.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    data_.indices.insert(data_.indices.end(), {a, b, c});
}

// Corners go round the edge in order, and both triangles share the diagonal a to c: 0, 1, 2, 3
// becomes 0, 1, 2 and 0, 2, 3. Crossing the order would fold the quad.
void MeshBuilder::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    data_.indices.insert(data_.indices.end(), {a, b, c, a, c, d});
}

namespace {
// The normal points to the side from which a, b, c run counter-clockwise. A triangle with almost
// no area has no direction to normalise, so it gets straight up instead of a division by zero.
glm::vec3 faceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

void MeshBuilder::addFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    glm::vec3 n = faceNormal(a, b, c);
    // If a and b coincide, or a, b and c lie on one line, the first triangle has no area, so the
    // second one supplies the normal for all four corners.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-12f) n = faceNormal(a, c, d);
    std::uint32_t ia = addVertex(a, n, {0, 0});
    std::uint32_t ib = addVertex(b, n, {1, 0});
    std::uint32_t ic = addVertex(c, n, {1, 1});
    std::uint32_t id = addVertex(d, n, {0, 1});
    addQuad(ia, ib, ic, id);
}

void MeshBuilder::addFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = faceNormal(a, b, c);
    // C++ leaves the order of these three calls open, so the vertices may be stored in any order.
    // Each index still reaches its own corner, which keeps the winding.
    addTriangle(addVertex(a, n, {0, 0}), addVertex(b, n, {1, 0}), addVertex(c, n, {0, 1}));
}

void MeshBuilder::append(const MeshData& other, const glm::mat4& transform, Color tint) {
    // Checked before anything is added, so a refused mesh leaves the builder as it was.
    if (!other.valid("mesh builder: appended mesh")) return;
    // Appended indices count from the other mesh's own start; with 10 vertices already here, its
    // index 2 becomes 12.
    const std::uint32_t base = static_cast<std::uint32_t>(data_.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, (1,
    // 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep fronts out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        data_.positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = normalMatrix * other.normals[i];
        float len = glm::length(n);
        data_.normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
        // Missing uvs and colours are filled in, zero and white, so that the arrays stay equal in
        // length.
        data_.uvs.push_back(other.uvs.empty() ? glm::vec2(0.0f) : other.uvs[i]);
        Color c = other.colors.empty() ? Color::white() : other.colors[i];
        data_.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        addTriangle(a, b, c);
    }
}

// Smoothing follows shared indices, not equal positions. Faces from addFlatQuad and
// addFlatTriangle own their corners, so they stay flat unless other triangles reuse those
// vertices.
void MeshBuilder::recomputeSmoothNormals() {
    std::vector<glm::vec3> sums(data_.positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
        const auto a = data_.indices[i], b = data_.indices[i + 1], c = data_.indices[i + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        glm::vec3 n = glm::cross(data_.positions[b] - data_.positions[a], data_.positions[c] - data_.positions[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        float len = glm::length(sums[i]);
        // Vertices that no triangle uses, or whose face normals cancel out, get straight up.
        data_.normals[i] = len > 1e-12f ? sums[i] / len : glm::vec3(0, 1, 0);
    }
}

// Callable only on an rvalue, as in std::move(builder).build(), because it empties the builder's
// data instead of copying it.
MeshData MeshBuilder::build() && { return std::move(data_); }

}  // namespace platform
