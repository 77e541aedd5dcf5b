// The Renderer interface: the GL back-end and the null one behind one set of calls.
//
// One frame, in order:
//   renderer.beginFrame(window.drawableSize());
//   for each camera, lowest depth first:
//       renderer.beginScene(camera, environment); renderer.drawMesh(...)...; renderer.endScene();
//   renderer.begin2D(); fillRect / drawImage / drawLine / drawText ...; renderer.end2D();
//   renderer.endFrame();          // overlay passes run here, then the frame is complete
//   renderer.captureFrame(image); // optional, before presenting
//   window.present();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera_math.h"
#include "platform/render/draw2d.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

enum class CameraClear { ColorAndDepth, DepthOnly, Nothing };

struct CameraSetup {
    CameraMatrices camera;  // its viewport is the part of the framebuffer it draws to
    CameraClear clear = CameraClear::ColorAndDepth;
    Color background = Color::hex(0x8EC5EA);
};

struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;        // drawMesh calls drawn
    int triangles = 0;        // of the meshes drawn
    int hiddenMeshDraws = 0;  // big meshes left out because the depth buffer hid their box
    int uiQuads = 0;
    int drawCalls = 0;  // draws issued to the back-end (instanced batches, 2D batches)
    int uploads = 0;    // meshes and textures sent to the GPU this frame
};

// One vertex of the 2D pass. Shape-aware quads carry their half size, corner radius and border
// so the pixel stage cuts rounded corners and borders with anti-aliased edges.
struct Vertex2D {
    glm::vec2 position;  // framebuffer pixels
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;   // 0..1 across the unrotated rectangle (beyond it in the soft edge)
    glm::vec4 shape;   // half width, half height, corner radius, border width; x = 0: plain
    glm::vec4 border;  // border colour
    glm::vec4 fill;    // method, amount, origin, clockwise
};

// A run of quads that share a texture and a clip rectangle.
struct Batch2D {
    TextureRef texture;  // null: plain colour
    std::optional<Rect> clip;
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

struct MeshDraw {
    MeshRef mesh;
    Material material;
    glm::mat4 model{1.0f};
};

// Instances of one mesh with one texture that can go in a single draw.
struct SceneBatch {
    size_t first = 0;  // into the sorted draw list
    size_t count = 0;
    bool blended = false;
    bool mirrored = false;  // the model flips handedness: front faces wind the other way
};

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False for the null renderer: nothing reaches a screen and captureFrame fails.
    virtual bool drawsPixels() const = 0;
    // True when what the scene passes are given goes nowhere (the null renderer), so the render
    // system need not work out draw matrices, cull or sort for it.
    virtual bool discardsSceneDraws() const { return false; }
    virtual std::string description() const = 0;

    void beginFrame(glm::ivec2 framebufferSize);
    glm::ivec2 framebufferSize() const { return framebuffer_; }

    void beginScene(const CameraSetup& camera, const Environment& environment);
    // Queued until endScene; a null or empty mesh is skipped.
    void drawMesh(const MeshRef& mesh, const Material& material, const glm::mat4& model);
    void endScene();

    void begin2D();
    void fillRect(const Rect& rect, const RectStyle& style);
    // A null texture draws the style's tint as a plain colour.
    void drawImage(const Rect& rect, const TextureRef& texture, const ImageStyle& style = {});
    // A stroke with round ends.
    void drawLine(glm::vec2 from, glm::vec2 to, float width, Color color);
    void drawText(std::string_view text, glm::vec2 topLeft, const TextStyle& style);
    // Glyphs turned clockwise by rotationDegrees about pivot (screen pixels).
    void drawTextRun(const TextRun& run, Color color, float rotationDegrees = 0.0f, glm::vec2 pivot = {0.0f, 0.0f});
    // Clips what follows to the rectangle (intersected with the current clip) until popClip.
    void pushClip(const Rect& rect);
    void popClip();
    void end2D();

    // Runs the overlay passes and closes the frame; stats() then reports it.
    void endFrame();
    // The finished frame's pixels, rows top to bottom; false (logged) when there are none.
    virtual bool captureFrame(ImageData& out) = 0;
    // The finished frame's depth buffer, 0 (near plane) .. 1 (far plane) per pixel, rows top to
    // bottom; false where the back-end cannot read it (WebGL has no depth read-back) or drew
    // nothing.
    virtual bool captureDepth(DepthImage& out) { return false; }
    bool saveScreenshot(const std::string& path);

    glm::vec2 measureText(std::string_view text, const TextStyle& style);
    FontLibrary& fonts() { return fonts_; }

    // Passes drawn after the 2D pass each frame, in the order added (the ImGui inspector).
    // The null renderer runs them too, so a hook that draws with GL checks drawsPixels().
    using OverlayPass = std::function<void(Renderer&)>;
    int addOverlayPass(OverlayPass pass);
    void removeOverlayPass(int id);

    const RenderStats& stats() const { return lastStats_; }
    std::uint64_t framesFinished() const { return frames_; }

    // The order the back-ends draw in: opaque draws grouped by mesh and texture, then blended
    // draws far to near. Sorts draws in place; public so tests can check it.
    static std::vector<SceneBatch> batchSceneDraws(std::vector<MeshDraw>& draws, const glm::vec3& cameraPosition);

protected:
    Renderer();
    virtual void onBeginFrame() {}
    virtual void renderScene(const CameraSetup& camera, const Environment& environment,
                             std::vector<MeshDraw>& draws) = 0;
    virtual void render2D(const std::vector<Vertex2D>& vertices, const std::vector<Batch2D>& batches) = 0;
    virtual void onBeforeOverlays() {}
    virtual void onEndFrame() {}
    RenderStats& frameStats() { return stats_; }
    // Off for a back-end that only counts the 2D pass (the null renderer): render2D then gets
    // the batches and no vertices, and nobody works out corners that nothing draws.
    void set2DVerticesKept(bool kept) { verticesKept2D_ = kept; }

private:
    enum class Phase { Idle, Frame, Scene, Flat };
    bool expectPhase(Phase phase, const char* call);
    void emitQuad(const Rect& rect, float rotationDegrees, const Rect& uv, Color color, const TextureRef& texture,
                  const glm::vec4& shape, Color border, const glm::vec4& fill);

    Phase phase_ = Phase::Idle;
    glm::ivec2 framebuffer_{0, 0};
    CameraSetup camera_;
    Environment environment_;
    std::vector<MeshDraw> draws_;
    std::vector<Vertex2D> vertices_;
    std::vector<Batch2D> batches_;
    size_t quads2D_ = 0;  // in this 2D pass
    bool verticesKept2D_ = true;
    std::vector<Rect> clips_;
    struct Overlay {
        int id;
        OverlayPass pass;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    FontLibrary fonts_;
    RenderStats stats_;
    RenderStats lastStats_;
    std::uint64_t frames_ = 0;
    int misuseReports_ = 0;
};

// Needs the window's GL context current on this thread; null (logged, error filled) when the
// context is older than 3.3 or a shader does not build.
std::unique_ptr<Renderer> createGlRenderer(std::string* error = nullptr);
// Draws nothing, counts everything; layout and camera maths behave as with GL.
std::unique_ptr<Renderer> createNullRenderer();

}  // namespace platform
