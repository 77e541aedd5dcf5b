// Occlusion tests of big meshes' boxes against the depth buffer, for the GL back-end.
#include "platform/render/gl_occlusion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_shaders.h"

namespace platform::gl {

namespace {

const char* const kBoxVertexShader = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * vec4(a_position, 1.0); }
)";

const char* const kBoxFragmentShader = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The twelve triangles of a box whose corner i has x from bit 0, y from bit 1, z from bit 2. Both
// sides are drawn, so the winding does not matter.
constexpr std::array<std::uint32_t, 36> kBoxTriangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

// Boxes grow by this much so their faces stay strictly in front of what they hold, whatever the
// rounding of the depth values.
constexpr float kMarginMetres = 0.05f;
constexpr float kMarginShare = 0.01f;

bool softwareRasteriser(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

OcclusionTester::~OcclusionTester() {
    if (!program_) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
    if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

bool OcclusionTester::init(const std::string& rendererName, std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)rendererName;
    (void)error;
    return true;  // WebGL answers queries in a later frame only: draw everything
#else
    if (!softwareRasteriser(rendererName)) return true;
    program_ = buildProgram(kBoxVertexShader, kBoxFragmentShader, "occlusion box", error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "u_viewProjection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kBoxTriangles, kBoxTriangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
#endif
}

namespace {
// A visible mesh is asked about again after this many frames and a spread by its id, so the
// meshes of one view do not all come due in the same frame.
constexpr std::uint64_t kTrustVisibleFrames = 8;
constexpr std::uint64_t kForgetAfterFrames = 600;
}  // namespace

bool OcclusionTester::shouldTest(std::uint64_t meshId) const {
    const auto it = seen_.find(meshId);
    return it == seen_.end() || frame_ >= it->second.testAgainAt;
}

void OcclusionTester::remember(std::uint64_t meshId, bool visible) {
    if (!visible) {
        seen_.erase(meshId);
        return;
    }
    seen_[meshId] = {frame_ + kTrustVisibleFrames + meshId % kTrustVisibleFrames, frame_};
}

void OcclusionTester::nextFrame() {
    ++frame_;
    if (frame_ % kForgetAfterFrames == 0)
        std::erase_if(seen_, [this](const auto& e) { return e.second.lastAsked + kForgetAfterFrames < frame_; });
}

std::vector<bool> OcclusionTester::anyVisible(const std::vector<std::pair<Bounds, glm::mat4>>& boxes,
                                              const glm::mat4& viewProjection) {
    std::vector<bool> visible(boxes.size(), true);
    if (!enabled() || boxes.empty()) return visible;

    // World-space boxes around the placed bounds; those reaching the near plane are seen as they are.
    std::vector<size_t> asked;
    corners_.clear();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [bounds, model] = boxes[i];
        glm::vec3 lo(0.0f), hi(0.0f);
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 local((c & 1) ? bounds.max.x : bounds.min.x, (c & 2) ? bounds.max.y : bounds.min.y,
                                  (c & 4) ? bounds.max.z : bounds.min.z);
            const glm::vec3 world = glm::vec3(model * glm::vec4(local, 1.0f));
            lo = c == 0 ? world : glm::min(lo, world);
            hi = c == 0 ? world : glm::max(hi, world);
        }
        const glm::vec3 margin = glm::vec3(kMarginMetres) + (hi - lo) * kMarginShare;
        lo -= margin;
        hi += margin;
        bool nearPlane = !(glm::all(glm::lessThanEqual(lo, hi)));  // NaN: just draw it
        const size_t first = corners_.size();
        for (int c = 0; c < 8 && !nearPlane; ++c) {
            const glm::vec3 p((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
            const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
            if (!(clip.w > 0.0f) || clip.z < -clip.w) nearPlane = true;
            corners_.insert(corners_.end(), {p.x, p.y, p.z});
        }
        if (nearPlane) {
            corners_.resize(first);
            continue;
        }
        asked.push_back(i);
    }
    if (asked.empty()) return visible;

    if (queries_.size() < asked.size()) {
        const size_t had = queries_.size();
        queries_.resize(asked.size());
        glGenQueries(static_cast<GLsizei>(asked.size() - had), queries_.data() + had);
    }
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)), corners_.data(),
                 GL_STREAM_DRAW);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (size_t k = 0; k < asked.size(); ++k) {
        glBeginQuery(GL_ANY_SAMPLES_PASSED, queries_[k]);
        // Each box's eight corners follow the last one's: the base vertex moves by eight.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float),
                              reinterpret_cast<void*>(k * 8 * 3 * sizeof(float)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kBoxTriangles.size()), GL_UNSIGNED_INT, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
    }
    for (size_t k = 0; k < asked.size(); ++k) {
        GLuint passed = 1;
        glGetQueryObjectuiv(queries_[k], GL_QUERY_RESULT, &passed);
        visible[asked[k]] = passed != 0;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return visible;
}

}  // namespace platform::gl
