// Asks the depth buffer whether big meshes can show at all (internal to the GL back-end).
//
// A software rasteriser spends its main thread on every vertex and triangle it is given, seen or
// not: the furnished inside of a big building can cost half of a frame in the street although
// the building's walls hide every pixel of it. After the rest of the opaque scene is drawn, each
// big mesh's box, a little enlarged, is drawn into the depth buffer alone with an occlusion query;
// only meshes whose box lets a sample through are drawn. Anything inside a box lies behind its
// front faces, so a box hidden everywhere hides its mesh everywhere: the picture is the one that
// drawing it all gives.
//
// The answer is waited for in the same frame. On a software rasteriser that costs only the
// rasteriser's head start (the CPU draws either way), which is why meshes found visible are
// trusted for some frames; a GPU would stall, and the browser gives query results only in a
// later frame, so the test is used on software rasterisers on the desktop only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/mesh.h"

namespace platform::gl {

class OcclusionTester {
public:
    OcclusionTester() = default;
    ~OcclusionTester();
    OcclusionTester(const OcclusionTester&) = delete;
    OcclusionTester& operator=(const OcclusionTester&) = delete;

    // Builds the box program when `rendererName` (GL_RENDERER) is a software rasteriser on the
    // desktop; otherwise stays off and every mesh is drawn.
    bool init(const std::string& rendererName, std::string* error);
    bool enabled() const { return program_ != 0; }

    // Meshes with fewer triangles are drawn without asking: the box would cost about as much.
    static constexpr size_t kMinTriangles = 600;

    // Waiting for an answer costs the rasteriser's head start, so a mesh found visible is drawn
    // in its place without asking for some frames; a hidden one is asked about every frame, as
    // it may come into view at any time.
    bool shouldTest(std::uint64_t meshId) const;
    void remember(std::uint64_t meshId, bool visible);
    // Once a frame: counts frames and forgets meshes not drawn for a while.
    void nextFrame();

    // For each box (mesh bounds placed by its model matrix), whether some of it passes the depth
    // test against what is drawn now. Boxes reaching the camera's near plane count as seen. Leaves
    // colour and depth writes on, as the scene pass expects.
    std::vector<bool> anyVisible(const std::vector<std::pair<Bounds, glm::mat4>>& boxes,
                                 const glm::mat4& viewProjection);

private:
    GLuint program_ = 0;
    GLint viewProjection_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<GLuint> queries_;
    std::vector<float> corners_;
    struct Seen {
        std::uint64_t testAgainAt = 0;  // frame
        std::uint64_t lastAsked = 0;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;  // by mesh id: meshes found visible
    std::uint64_t frame_ = 0;
};

}  // namespace platform::gl
