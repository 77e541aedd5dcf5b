// Shape meshes, the mesh builder and polygon triangulation: counts, normals, bounds, winding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/render/mesh.h"

using namespace platform;

namespace {

// Every triangle's winding must agree with the normals of its corners (fronts face outwards),
// and no triangle may be degenerate.
void expectWindingMatchesNormals(const MeshData& m, const std::string& what) {
    // Stops at the last whole triangle, so leftover indices are not read.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // The cross product is as long as twice the triangle's area, and it points to the side
        // from which the corners run counter-clockwise.
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        ASSERT_GT(glm::length(face), 1e-9f) << what << ": degenerate triangle " << t / 3;
        // The sum is left unnormalised because only the sign of the dot product counts.
        const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        ASSERT_GT(glm::dot(face, n), 0.0f) << what << ": triangle " << t / 3 << " faces inwards";
    }
}

// A failed ASSERT leaves this helper, not the test that called it; the test is marked as failed
// and goes on.
void expectUnitNormals(const MeshData& m, const std::string& what) {
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
}

// Sum of signed tetrahedron volumes: a closed mesh with outward windings gives its volume.
float enclosedVolume(const MeshData& m) {
    // Summed in double so that rounding does not build up over thousands of small terms. For a
    // closed mesh the result does not depend on where the origin lies.
    double v = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        v += glm::dot(m.positions[m.indices[t]],
                      glm::cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]])) /
             6.0;
    return static_cast<float>(v);
}

// Shoelace formula; the modulo joins the last point to the first. The sign tells the winding and
// is dropped, so an outline and its reverse have the same area.
float polygonArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

// One row of expectations. The shape is built by a function so that it is made inside the loop,
// under the trace that names it. The sphere and capsule rows leave the volume out as well; the
// next test compares those shapes with the ideal volume.
struct ShapeCase {
    std::string name;
    std::function<MeshData()> make;
    size_t vertices, triangles;
    glm::vec3 min, max;
    float volume;  // < 0: open surface, not checked
};

}  // namespace

TEST(MeshShapes, CountsNormalsBoundsWindingAndVolume) {
    constexpr float pi = 3.14159265f;
    // Faces that meet at an edge need their own normals, so a box has 6 * 4 = 24 vertices. The
    // plane's two divisions make 3 * 3 points and 2 * 2 * 2 triangles. Round shapes repeat the
    // first column at the seam, hence 17 for 16 segments: the cylinder has 2 * 17 + 2 * 18 = 70
    // vertices. Its expected volume is that of the 16-sided prism, about 6.12, not the round
    // cylinder's 6.28.
    const std::vector<ShapeCase> cases = {
        {"box",
         [] {
             return makeBox({2, 4, 6});
         },
         24,
         12,
         {-1, -2, -3},
         {1, 2, 3},
         48.0f},
        {"plane",
         [] {
             return makePlane({4, 2}, 2);
         },
         9,
         8,
         {-2, 0, -1},
         {2, 0, 1},
         -1.0f},
        // 16 segments: two rows of 17 on the side, a centre and 17 on each cap.
        {"cylinder",
         [] { return makeCylinder(1.0f, 2.0f, 16); },
         70,
         64,
         {-1, -1, -1},
         {1, 1, 1},
         2.0f * 16 * std::sin(2 * pi / 16) / 2},
        // 11 rows of 17; poles make single triangles.
        {"sphere", [] { return makeSphere(1.0f, 16, 10); }, 187, 288, {-1, -1, -1}, {1, 1, 1}, -1.0f},
        // Five rows per end; nine bands between ten rows, the two at the poles single triangles.
        {"capsule",
         [] { return makeCapsule(0.5f, 3.0f, 12, 8); },
         10 * 13,
         7 * 24 + 2 * 12,
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         -1.0f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.make();
        // Checked first and fatally, because the helpers below follow the indices without checking
        // them.
        ASSERT_TRUE(m.valid(c.name));
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        const Bounds b = m.bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], c.min[i], 1e-4f);
            EXPECT_NEAR(b.max[i], c.max[i], 1e-4f);
        }
        expectUnitNormals(m, c.name);
        expectWindingMatchesNormals(m, c.name);
        if (c.volume >= 0.0f) EXPECT_NEAR(enclosedVolume(m), c.volume, 1e-3f);
    }
}

TEST(MeshShapes, RoundShapesApproachTheirTrueVolume) {
    // Closed outward surfaces: the signed volume is positive and close to the ideal one.
    constexpr float pi = 3.14159265f;
    // Flat facets cut inside the curve, so the tolerance allows for a little missing volume. The
    // capsule is a cylinder 3 - 2 * 0.5 = 2 long plus one whole sphere of radius 0.5, about 2.09
    // in all.
    EXPECT_NEAR(enclosedVolume(makeSphere(1.0f, 64, 32)), 4.0f / 3.0f * pi, 0.05f);
    EXPECT_NEAR(enclosedVolume(makeCapsule(0.5f, 3.0f, 64, 32)), pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f, 0.03f);
}

TEST(MeshShapes, BadSizesAreReportedAndNeverCrash) {
    LogCapture log;
    const MeshData box = makeBox({NAN, -2.0f, 1.0f});  // NaN becomes 1, negative is mirrored
    EXPECT_TRUE(log.contains("not a number"));
    EXPECT_NEAR(box.bounds().size().x, 1.0f, 1e-6f);
    EXPECT_NEAR(box.bounds().size().y, 2.0f, 1e-6f);
    // A negative size used directly as a scale would turn the triangles inside out, so the winding
    // is checked too.
    expectWindingMatchesNormals(box, "box");
    const MeshData sphere = makeSphere(1.0f, 1'000'000, -5);  // segment counts are clamped
    EXPECT_LT(sphere.vertexCount(), 200'000u);
    EXPECT_TRUE(sphere.valid());
}

TEST(MeshExtrusion, ConcaveOutlineEitherWindingMakesAClosedPrism) {
    // A 2 by 2 square without one quarter: area 3, so the prism of height 1.5 holds 4.5.
    const std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<glm::vec2> reversed(l.rbegin(), l.rend());
    for (const auto& outline : {l, reversed}) {
        const MeshData m = makeExtrusion(outline, 1.5f);
        ASSERT_TRUE(m.valid());
        // Six walls of two triangles, a roof and a floor of n - 2 triangles each.
        EXPECT_EQ(m.triangleCount(), 6u * 2 + 4 + 4);
        expectUnitNormals(m, "extrusion");
        expectWindingMatchesNormals(m, "extrusion");
        // The signed volume must be positive for both point orders, so the outline's own winding
        // may not reach the mesh.
        EXPECT_NEAR(enclosedVolume(m), polygonArea(l) * 1.5f, 1e-4f);
        EXPECT_NEAR(m.bounds().max.y, 1.5f, 1e-6f);
    }
}

TEST(MeshExtrusion, DegenerateOutlinesGiveAnEmptyMeshAndALogLine) {
    LogCapture log;
    EXPECT_TRUE(makeExtrusion({{0, 0}, {1, 1}}, 1.0f).empty());
    EXPECT_TRUE(makeExtrusion({{0, 0}, {1, 1}, {2, 2}}, 1.0f).empty());  // collinear
    EXPECT_TRUE(makeExtrusion({{0, 0}, {NAN, 1}, {1, 0}}, 1.0f).empty());
    // Too few points, no area and a NaN: one error for each call.
    EXPECT_EQ(log.errorCount(), 3);
}

TEST(Triangulation, CoversConcaveOutlinesExactly) {
    std::vector<glm::vec2> star;
    // Ten points 36 degrees apart; the odd ones are pulled in to radius 0.4 and make the concave
    // corners.
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * i / 5.0f;
        const float r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const std::vector<std::vector<glm::vec2>> outlines = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // a U
        star,
    };
    for (const auto& outline : outlines) {
        const auto tris = triangulatePolygon(outline);
        // n points give n - 2 triangles: the star's 10 make 8, or 24 indices. Fatal, since the
        // loop below reads them in threes.
        ASSERT_EQ(tris.size(), (outline.size() - 2) * 3);
        float area = 0.0f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const glm::vec2 a = outline[tris[t]], b = outline[tris[t + 1]], c = outline[tris[t + 2]];
            // Twice the signed area, positive when a, b, c run counter-clockwise.
            const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(twice, 0.0f) << "triangles run counter-clockwise";
            area += twice * 0.5f;
        }
        EXPECT_NEAR(area, polygonArea(outline), 1e-4f) << "no overlap, no gap";
    }
}

TEST(MeshBuilder, AppendMovesMeshesAndKeepsFrontsOutUnderMirroring) {
    MeshBuilder b;
    // Set before the quad, whose vertices take the current colour.
    b.setColor(Color::hex(0xFF0000));
    // The corners run counter-clockwise seen from +Z, which gives the normal (0, 0, 1).
    b.addFlatQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    EXPECT_EQ(b.data().normals[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(b.data().colors[0], Color::hex(0xFF0000));

    const MeshData box = makeBox({1, 1, 1});
    b.append(box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), Color(0.5f, 0.5f, 0.5f));
    // Mirrored and stretched: normals follow the inverse transpose, windings are swapped.
    b.append(box, glm::scale(glm::mat4(1.0f), {-1.0f, 3.0f, 1.0f}));
    // build() is called on an rvalue, so b is not used after this.
    const MeshData m = std::move(b).build();
    ASSERT_TRUE(m.valid());
    EXPECT_EQ(m.vertexCount(), 4u + 24 + 24);
    EXPECT_EQ(m.triangleCount(), 2u + 12 + 12);
    // The moved box reaches 5 + 0.5, and the stretched one 0.5 * 3 = 1.5 in height.
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-6f);
    EXPECT_NEAR(m.bounds().max.y, 1.5f, 1e-6f);
    // Vertices 0 to 3 belong to the quad, so 4 is the first of the tinted box.
    EXPECT_EQ(m.colors[4], Color(0.5f, 0.5f, 0.5f));
    expectUnitNormals(m, "built");
    expectWindingMatchesNormals(m, "built");
}

TEST(MeshBuilder, SmoothNormalsOfASphereMatchItsPositions) {
    MeshBuilder b;
    b.append(makeSphere(1.0f, 24, 12));
    b.recomputeSmoothNormals();
    const MeshData& m = b.data();
    // The seam is doubled, so only vertices off the seam and poles compare cleanly.
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        const glm::vec3 p = m.positions[i];
        // Skips the rows near the poles and the seam, which lies at x = 0 on the +Z side.
        if (std::fabs(p.y) > 0.95f || (std::fabs(p.x) < 1e-4f && p.z > 0.0f)) continue;
        // On a unit sphere the position is the true normal; a dot product of 0.99 allows about 8
        // degrees.
        EXPECT_GT(glm::dot(m.normals[i], glm::normalize(p)), 0.99f) << i;
    }
}

TEST(MeshData, ValidReportsMismatchedArraysAndBadIndices) {
    LogCapture log;
    MeshData m = makeBox({1, 1, 1});
    // Three indices are added, so the count stays a multiple of three and 999 alone makes the mesh
    // invalid.
    m.indices.push_back(999);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_FALSE(m.valid("test mesh"));
    EXPECT_TRUE(log.contains("out of range"));
    m = makeBox({1, 1, 1});
    m.normals.pop_back();
    EXPECT_FALSE(m.valid("test mesh"));
    EXPECT_TRUE(log.contains("normals"));
}
