// Shape generators: box, plane, cylinder, sphere, capsule, extruded outline; ear clipping.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/render/mesh.h"

namespace platform {

namespace {

// Builds render meshes for basic shapes and cuts polygons into triangles. Sizes first pass through
// sizeOrDefault and counts through a clamp, then each generator fills its own MeshBuilder and
// returns the built mesh. Cylinder, sphere and capsule describe their profile as rows from bottom
// to top, which lathe sweeps around Y; the cylinder adds two discs as caps. The extrusion asks
// triangulatePolygon for its floor and roof and stands walls between them. Faces wind
// counter-clockwise seen from outside throughout, so a change of vertex order turns a surface
// inside out.
constexpr float kPi = std::numbers::pi_v<float>;
// Bounds the time triangulatePolygon can take: each cut may test every corner against every point,
// so the work can grow with the cube of the point count.
constexpr int kMaxOutlinePoints = 4096;

// The lower bound is 3 for segments around the axis, the fewest that enclose a volume, and 2 for
// rings from pole to pole.
int clampSegments(int n, int lo) { return std::clamp(n, lo, 128); }

// Scene files hand us these numbers: non-finite becomes 1, negative is mirrored to positive.
float sizeOrDefault(float v, const char* what) {
    if (!std::isfinite(v)) {
        logError(std::string("mesh shape: ") + what + " is not a number, using 1");
        return 1.0f;
    }
    return std::fabs(v);
}

// Each axis is checked by itself, so one bad number becomes 1 and the other two keep their values.
glm::vec3 sizeOrDefault(glm::vec3 v, const char* what) {
    return {sizeOrDefault(v.x, what), sizeOrDefault(v.y, what), sizeOrDefault(v.z, what)};
}

// One latitude row of a surface of revolution around Y.
struct LatheRow {
    float radius;     // distance from the axis
    float y;          // height of the row
    glm::vec3 slope;  // normal at angle 0 (x = 0, z = 1 side), rotated for the others
};

// Joins rows bottom to top into a closed surface; a row of radius 0 is a pole and gets triangles
// rather than quads so no zero-area triangle is made.
void lathe(MeshBuilder& b, const std::vector<LatheRow>& rows, int segments) {
    // Indices count from here, so rows can be added to a builder that already holds vertices. At
    // least two rows are needed, since the texture's v divides by rows.size() - 1.
    const std::uint32_t base = static_cast<std::uint32_t>(b.vertexCount());
    const int columns = segments + 1;  // the seam is doubled so texture coordinates wrap cleanly
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int s = 0; s < columns; ++s) {
            // Angle 0 points along +Z and grows towards +X, which is left to right for a viewer
            // outside. The corner order a, bb, c, d below depends on this direction.
            float theta = 2.0f * kPi * static_cast<float>(s) / segments;
            float sn = std::sin(theta), cs = std::cos(theta);
            glm::vec3 pos(rows[r].radius * sn, rows[r].y, rows[r].radius * cs);
            glm::vec3 n(rows[r].slope.z * sn, rows[r].slope.y, rows[r].slope.z * cs);
            b.addVertex(
                pos, glm::normalize(n),
                {static_cast<float>(s) / segments, static_cast<float>(r) / static_cast<float>(rows.size() - 1)});
        }
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        // Only the triangles are skipped. The vertices of both rows exist already, so the index
        // arithmetic for later rows still holds.
        if (std::fabs(rows[r + 1].y - rows[r].y) < 1e-7f && std::fabs(rows[r + 1].radius - rows[r].radius) < 1e-7f)
            continue;  // a band of zero height (capsule of zero middle length)
        for (int s = 0; s < segments; ++s) {
            // Row r starts at r * columns. With 4 segments there are 5 columns, so r = 1, s = 2
            // gives a = 7, bb = 8, c = 13 and d = 12.
            std::uint32_t a = base + static_cast<std::uint32_t>(r * columns + s);
            std::uint32_t bb = a + 1;
            std::uint32_t c = bb + columns;
            std::uint32_t d = a + columns;
            // At a bottom pole a and bb share one position, at a top pole c and d do, so one
            // triangle of the quad is dropped in each case.
            if (rows[r].radius < 1e-7f) b.addTriangle(a, c, d);
            else if (rows[r + 1].radius < 1e-7f) b.addTriangle(a, bb, c);
            else b.addQuad(a, bb, c, d);
        }
    }
}

// The disc has its own rim vertices with a vertical normal. Sharing the wall's vertices would
// smooth the shading across the cylinder's sharp edge.
void addDisc(MeshBuilder& b, float radius, float y, int segments, bool up) {
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    std::uint32_t center = b.addVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    std::uint32_t first = 0;
    for (int s = 0; s <= segments; ++s) {
        float theta = 2.0f * kPi * static_cast<float>(s) / segments;
        float sn = std::sin(theta), cs = std::cos(theta);
        std::uint32_t v = b.addVertex({radius * sn, y, radius * cs}, n, {0.5f + 0.5f * sn, 0.5f + 0.5f * cs});
        // The first rim vertex has no neighbour yet: v - 1 is still the centre here. Later
        // triangles rely on rim vertices being added one after another.
        if (s == 0) {
            first = v;
            continue;
        }
        if (up) b.addTriangle(center, v - 1, v);
        else b.addTriangle(center, v, v - 1);
    }
    (void)first;
}

// Shoelace formula: positive when the points run counter-clockwise, negative when clockwise. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. Doubles limit the rounding when large
// products nearly cancel.
double signedArea(const std::vector<glm::vec2>& p) {
    double a = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return a * 0.5;
}

// Twice the signed area of triangle o, a, b: positive for a left turn, 0 when the three are in
// line.
float cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so an ear is refused when
// another point merely touches it.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross2(a, b, p) >= 0.0f && cross2(b, c, p) >= 0.0f && cross2(c, a, p) >= 0.0f;
}

}  // namespace

MeshData makeBox(const glm::vec3& sizeIn) {
    const glm::vec3 h = sizeOrDefault(sizeIn, "box size") * 0.5f;
    MeshBuilder b;
    // (normal, u, v) with u x v = normal, so the corners below run counter-clockwise outside.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& f : faces) {
        // h holds half sizes, so c is the face's centre and u, v reach to its edges. Size (2, 4,
        // 6) puts the +X face at c = (1, 0, 0) with u = (0, 0, -3) and v = (0, 2, 0).
        const glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        b.addFlatQuad(c - u - v, c + u - v, c + u + v, c - u + v);
    }
    return std::move(b).build();
}

// Lies at y = 0, centred on the origin and facing up. At the cap of 128 subdivisions the grid has
// 129 x 129 vertices, shared between neighbouring cells.
MeshData makePlane(const glm::vec2& sizeIn, int subdivisions) {
    const glm::vec2 size(sizeOrDefault(sizeIn.x, "plane size"), sizeOrDefault(sizeIn.y, "plane size"));
    const int n = std::clamp(subdivisions, 1, 128);
    MeshBuilder b;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            b.addVertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // A row holds n + 1 vertices, one more than its cells. With n = 2, cell i = 1, j = 1
            // has a = 4, d = 5, bb = 7 and c = 8.
            std::uint32_t a = j * (n + 1) + i;  // (x0, z0)
            std::uint32_t d = a + 1;            // (x1, z0)
            std::uint32_t bb = a + (n + 1);     // (x0, z1)
            std::uint32_t c = bb + 1;           // (x1, z1)
            b.addQuad(a, bb, c, d);
        }
    return std::move(b).build();
}

// Centred on the origin, from -h to h. Both wall rows carry a horizontal normal, so the side
// shades as round along its length and flat from top to bottom.
MeshData makeCylinder(float radiusIn, float heightIn, int segmentsIn) {
    const float r = sizeOrDefault(radiusIn, "cylinder radius");
    const float h = sizeOrDefault(heightIn, "cylinder height") * 0.5f;
    const int segments = clampSegments(segmentsIn, 3);
    MeshBuilder b;
    lathe(b, {{r, -h, {0, 0, 1}}, {r, h, {0, 0, 1}}}, segments);
    addDisc(b, r, h, segments, true);
    addDisc(b, r, -h, segments, false);
    return std::move(b).build();
}

MeshData makeSphere(float radiusIn, int segmentsIn, int ringsIn) {
    const float r = sizeOrDefault(radiusIn, "sphere radius");
    const int segments = clampSegments(segmentsIn, 3);
    const int rings = clampSegments(ringsIn, 2);
    std::vector<LatheRow> rows;
    for (int i = 0; i <= rings; ++i) {
        float phi = -0.5f * kPi + kPi * static_cast<float>(i) / rings;
        // The cosine of a rounded quarter turn is about 4e-8 off zero. Multiplied by a radius of
        // 10 that passes lathe's 1e-7 limit and the pole would no longer be recognised, so 0 is
        // set outright.
        float c = i == 0 || i == rings ? 0.0f : std::cos(phi);
        rows.push_back({r * c, r * std::sin(phi), {0, std::sin(phi), std::cos(phi)}});
    }
    MeshBuilder b;
    lathe(b, rows, segments);
    return std::move(b).build();
}

MeshData makeCapsule(float radiusIn, float heightIn, int segmentsIn, int ringsIn) {
    const float r = sizeOrDefault(radiusIn, "capsule radius");
    // The height runs from tip to tip and is raised to the diameter if smaller, which keeps middle
    // from going negative. Radius 0.5 and height 2 give middle = 0.5; height 0.6 is raised to 1
    // and gives a sphere.
    const float height = std::max(sizeOrDefault(heightIn, "capsule height"), 2.0f * r);
    const float middle = height * 0.5f - r;  // centre height of each end's half sphere
    const int segments = clampSegments(segmentsIn, 3);
    // Rings are shared out between the two ends, an odd count rounding down: 5 rings give 2 bands
    // at each end.
    const int half = std::max(1, clampSegments(ringsIn, 2) / 2);
    std::vector<LatheRow> rows;
    for (int i = 0; i <= half; ++i) {  // bottom end, pole to equator
        float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / half;
        float c = i == 0 ? 0.0f : std::cos(phi);
        rows.push_back({r * c, -middle + r * std::sin(phi), {0, std::sin(phi), std::cos(phi)}});
    }
    // This loop starts with a second equator row, at +middle. The band lathe makes between it and
    // the row at -middle is the straight side.
    for (int i = 0; i <= half; ++i) {  // top end, equator to pole
        float phi = 0.5f * kPi * static_cast<float>(i) / half;
        float c = i == half ? 0.0f : std::cos(phi);
        rows.push_back({r * c, middle + r * std::sin(phi), {0, std::sin(phi), std::cos(phi)}});
    }
    MeshBuilder b;
    lathe(b, rows, segments);
    return std::move(b).build();
}

// Ear clipping: returns index triples into the outline, counter-clockwise whichever way the
// outline runs, n - 2 triangles for n points. An outline that is too short, too long, non-finite
// or without area gives an empty list.
std::vector<std::uint32_t> triangulatePolygon(const std::vector<glm::vec2>& outline) {
    std::vector<std::uint32_t> out;
    const size_t n = outline.size();
    if (n < 3 || n > static_cast<size_t>(kMaxOutlinePoints)) return out;
    for (const glm::vec2& p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
    const double area = signedArea(outline);
    if (std::fabs(area) < 1e-12) return out;

    std::vector<std::uint32_t> remaining(n);
    for (size_t i = 0; i < n; ++i) remaining[i] = static_cast<std::uint32_t>(i);
    // Reversing the list of indices instead of the points keeps the results valid for the caller's
    // own outline.
    if (area < 0) std::reverse(remaining.begin(), remaining.end());

    // Each round cuts one corner, so the loop ends after n - 3 rounds. For a counter-clockwise
    // unit square starting at the origin, corner 0 is an ear: it yields 3, 0, 1 and leaves 1, 2,
    // 3.
    while (remaining.size() > 3) {
        const size_t m = remaining.size();
        size_t ear = m;
        float bestCross = -1.0f;
        size_t fallback = 0;
        for (size_t i = 0; i < m && ear == m; ++i) {
            const glm::vec2& a = outline[remaining[(i + m - 1) % m]];
            const glm::vec2& b = outline[remaining[i]];
            const glm::vec2& c = outline[remaining[(i + 1) % m]];
            float cr = cross2(a, b, c);
            if (cr > bestCross) {
                bestCross = cr;
                fallback = i;
            }
            if (cr <= 0.0f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + m - 1) % m || k == (i + 1) % m) continue;
                const glm::vec2& p = outline[remaining[k]];
                // An outline may visit one position twice. Such a copy lies on the triangle's
                // corner, would count as inside and would block a usable ear.
                if (p == a || p == b || p == c) continue;
                empty = !insideTriangle(p, a, b, c);
            }
            if (empty) ear = i;
        }
        // A self-touching outline may leave no clean ear; cut the most convex corner and go on.
        if (ear == m) ear = fallback;
        out.insert(out.end(), {remaining[(ear + m - 1) % m], remaining[ear], remaining[(ear + 1) % m]});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    out.insert(out.end(), {remaining[0], remaining[1], remaining[2]});
    return out;
}

MeshData makeExtrusion(const std::vector<glm::vec2>& outlineIn, float heightIn) {
    // The shape stands on y = 0 and rises to height, unlike the box and the cylinder, which are
    // centred on the origin.
    const float height = sizeOrDefault(heightIn, "extrusion height");
    std::vector<glm::vec2> outline = outlineIn;
    const std::vector<std::uint32_t> tris = triangulatePolygon(outline);
    if (tris.empty()) {
        logError("mesh shape: extrusion outline of " + std::to_string(outline.size()) + " points is not a polygon");
        return {};
    }
    // Walls and caps below assume the outline runs counter-clockwise in (x, z).
    std::vector<std::uint32_t> order(outline.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    if (signedArea(outline) < 0) std::reverse(order.begin(), order.end());

    MeshBuilder b;
    auto at = [&](std::uint32_t i, float y) { return glm::vec3(outline[i].x, y, outline[i].y); };
    for (size_t i = 0; i < order.size(); ++i) {
        std::uint32_t p0 = order[i], p1 = order[(i + 1) % order.size()];
        // Repeated points give an edge without direction, from which no wall normal could be
        // worked out.
        if (glm::length(outline[p1] - outline[p0]) < 1e-7f) continue;
        if (height > 0.0f) b.addFlatQuad(at(p1, 0), at(p0, 0), at(p0, height), at(p1, height));
    }
    // The triangulation runs counter-clockwise in (x, z), which faces down (-Y) in a right-handed
    // world: the floor takes it as it is, the roof reversed.
    const std::uint32_t roof = static_cast<std::uint32_t>(b.vertexCount());
    // Roof and floor each add the outline's points in their original order, so the triangulation's
    // indices need only an offset. The outline also serves as texture coordinates, one repeat per
    // unit of length.
    for (size_t i = 0; i < outline.size(); ++i) b.addVertex(at(i, height), {0, 1, 0}, outline[i]);
    const std::uint32_t floor = static_cast<std::uint32_t>(b.vertexCount());
    for (size_t i = 0; i < outline.size(); ++i) b.addVertex(at(i, 0), {0, -1, 0}, outline[i]);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        b.addTriangle(roof + tris[t], roof + tris[t + 2], roof + tris[t + 1]);
        b.addTriangle(floor + tris[t], floor + tris[t + 1], floor + tris[t + 2]);
    }
    return std::move(b).build();
}

}  // namespace platform
