// The renderer for headless runs: draws nothing, counts what a GL frame would have drawn.
#include "platform/base/log.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {

class NullRenderer final : public Renderer {
public:
    // Text is measured and quads are counted here, never shown.
    NullRenderer() {
        fonts().setGlyphPixelsKept(false);
        set2DVerticesKept(false);
    }

    bool drawsPixels() const override { return false; }
    bool discardsSceneDraws() const override { return true; }
    std::string description() const override { return "null renderer (headless)"; }

    bool captureFrame(ImageData& out) override {
        out = {};
        logError(
            "screenshot: the null renderer draws no pixels (run with a window or "
            "SDL_VIDEODRIVER=offscreen)");
        return false;
    }

protected:
    void renderScene(const CameraSetup& camera, const Environment&, std::vector<MeshDraw>& draws) override {
        frameStats().drawCalls += static_cast<int>(batchSceneDraws(draws, camera.camera.position).size());
    }
    void render2D(const std::vector<Vertex2D>&, const std::vector<Batch2D>& batches) override {
        frameStats().drawCalls += static_cast<int>(batches.size());
    }
};

}  // namespace

std::unique_ptr<Renderer> createNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace platform
