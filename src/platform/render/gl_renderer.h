// The OpenGL 3.3 core back-end (internal to the render facility; use createGlRenderer).
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/gl_occlusion.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/renderer.h"

namespace platform::gl {

class GlRenderer final : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    bool init(std::string* error);

    bool drawsPixels() const override { return true; }
    std::string description() const override { return description_; }
    bool captureFrame(ImageData& out) override;
    bool captureDepth(DepthImage& out) override;

protected:
    void onBeginFrame() override;
    void renderScene(const CameraSetup& camera, const Environment& environment, std::vector<MeshDraw>& draws) override;
    void render2D(const std::vector<Vertex2D>& vertices, const std::vector<Batch2D>& batches) override;
    void onBeforeOverlays() override;
    void onEndFrame() override;

private:
    // Programs are built when a frame first needs them: the driver compiles each one (a software
    // rasteriser takes milliseconds a program), and the first picture seldom needs them all.
    // A program that fails to build is reported once and its draws are skipped.
    struct ProgramBuild {
        const char* preamble = nullptr;
        bool tried = false;
    };
    // The scene shader, built plain and textured for each fog mode.
    struct SceneProgram {
        ProgramBuild build;
        GLuint id = 0;
        GLint viewProjection = -1, cameraPosition = -1, cameraForward = -1, toSun = -1, sunColor = -1, ambientSky = -1,
              ambientGround = -1, fogColor = -1, fogParams = -1, texture = -1;
    };
    // The 2D pass: plain quads and text, and quads with rounded corners, borders or fills, each
    // textured or in plain colour.
    struct FlatProgram {
        ProgramBuild build;
        GLuint id = 0;
        GLint screen = -1;
        glm::ivec2 screenSet{0, 0};  // the framebuffer size u_screen holds
    };
    bool buildSceneProgram(SceneProgram& p, std::string* error);
    bool buildFlatProgram(FlatProgram& p, std::string* error);
    // The program, built now if this is its first use; 0 when it cannot be built.
    GLuint sceneProgram(SceneProgram& p);
    GLuint flatProgram(FlatProgram& p);
    void setSceneUniforms(const SceneProgram& p, const CameraSetup& camera, const Environment& environment);
    void ensureQuadIndices(size_t quads);

    std::string description_;
    SceneProgram scenePrograms_[3][2] = {{{{kScenePreambles[0][0]}}, {{kScenePreambles[0][1]}}},
                                         {{{kScenePreambles[1][0]}}, {{kScenePreambles[1][1]}}},
                                         {{{kScenePreambles[2][0]}}, {{kScenePreambles[2][1]}}}};  // [fog][textured]
    FlatProgram flatPlain_{{kPlainPreamble}}, flatShaped_{{kShapedPreamble}}, flatPlainColour_{{kUntexturedPreamble}},
        flatShapedColour_{{kShapedUntexturedPreamble}};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint flatVao_ = 0, flatVertexBuffer_ = 0, flatIndexBuffer_ = 0;
    size_t flatVertexCapacity_ = 0, quadIndexCapacity_ = 0;
    TextureRef white_;
    MeshCache meshes_;
    OcclusionTester occlusion_;
    bool occlusionTried_ = false;
    std::string rendererName_;  // GL_RENDERER
    TextureCache textures_;
    std::vector<InstanceData> instances_;
    bool frameDrawn_ = false;
};

}  // namespace platform::gl
