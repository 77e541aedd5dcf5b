// The renderer's frame on the null back-end: call order checks, batching of scene draws, the 2D
// pass's quads and clips, overlay passes, and what a headless screenshot says.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/render/render.h"

using namespace platform;

namespace {

// An unrotated camera looks along +z, so from z = -10 the origin lies 10 units ahead of it, inside
// the view. The lens keeps its defaults.
CameraSetup frontCamera() {
    CameraSetup s;
    s.camera = makeCameraMatrices({0, 0, -10}, glm::quat(1, 0, 0, 0), {}, {0, 0, 1280, 720});
    return s;
}

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

class NullRendererTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so frame counts, statistics and overlay passes
    // left by one test cannot reach the next.
    std::unique_ptr<Renderer> r = createNullRenderer();
};

}  // namespace

TEST_F(NullRendererTest, CountsOneInstancedDrawPerMeshAndTexture) {
    const MeshRef box = makeMesh(makeBox({1, 1, 1}));
    const MeshRef ball = makeMesh(makeSphere(0.5f));
    const TextureRef tex = makeTexture(ImageData(2, 2, Color::white()));
    r->beginFrame({1280, 720});
    r->beginScene(frontCamera(), {});
    // The colour changes from box to box, yet all 50 are expected in one draw call: colour travels
    // with the instance and must not split a batch, while a different mesh or texture does.
    for (int i = 0; i < 50; ++i) r->drawMesh(box, {.color = Color::hex(0x112233 * i)}, at({i, 0, 0}));
    for (int i = 0; i < 5; ++i) r->drawMesh(ball, {}, at({0, i, 0}));
    r->drawMesh(box, {.texture = tex}, at({0, 0, 5}));
    r->drawMesh(nullptr, {}, glm::mat4(1.0f));               // skipped
    r->drawMesh(makeMesh(MeshData{}), {}, glm::mat4(1.0f));  // skipped
    r->endScene();
    r->endFrame();
    const RenderStats& s = r->stats();
    EXPECT_EQ(s.cameras, 1);
    // 50 plain boxes + 5 balls + 1 textured box = 56. The null mesh and the empty mesh must not be
    // counted.
    EXPECT_EQ(s.meshDraws, 56);
    // 51 boxes of 12 triangles make 612. The ball's count is read from its mesh, so the test holds
    // whatever tessellation makeSphere picks.
    EXPECT_EQ(s.triangles, 51 * 12 + 5 * static_cast<int>(ball->data().triangleCount()));
    EXPECT_EQ(s.drawCalls, 3) << "boxes, balls, the textured box";
}

// The draws are listed out of order on purpose. From an eye at the origin the expected result is
// the opaque boxes (z 1 and 4), then the mirrored box (z 3), then the half-transparent ones (z 9,
// then 2). A negative scale on one axis reverses triangle winding, which is why the mirrored box
// cannot share a draw with the others.
TEST(SceneBatching, BlendedDrawsComeLastFarToNearAndMirroredOnesApart) {
    const MeshRef box = makeMesh(makeBox({1, 1, 1}));
    std::vector<MeshDraw> draws = {
        {box, {.color = Color(1, 1, 1, 0.5f)}, at({0, 0, 2})},
        {box, {}, at({0, 0, 1})},
        {box, {.color = Color(1, 1, 1, 0.5f)}, at({0, 0, 9})},
        {box, {}, glm::scale(at({0, 0, 3}), {-1, 1, 1})},
        {box, {}, at({0, 0, 4})},
    };
    // Reorders draws in place: each batch's first and count index into the sorted vector, so the
    // checks below must read draws after this call, not by the order written above.
    const auto batches = Renderer::batchSceneDraws(draws, {0, 0, 0});
    // Stops the test here on a wrong count, because the lines below index batches 0 to 2.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_FALSE(batches[0].blended);
    EXPECT_EQ(batches[0].count, 2u);
    EXPECT_TRUE(batches[1].mirrored);
    // Blended instances of one mesh share a draw; GL keeps instance order, far to near.
    EXPECT_TRUE(batches[2].blended);
    EXPECT_EQ(batches[2].count, 2u);
    // Column 3 of the model matrix is its translation, so this z tells which of the boxes ended up
    // in this place.
    EXPECT_FLOAT_EQ(draws[batches[2].first].model[3].z, 9.0f);
    EXPECT_FLOAT_EQ(draws[batches[2].first + 1].model[3].z, 2.0f);

    // Any alpha below 1 is see-through, however close to 1: panes that carry their alpha in the
    // vertex colours (the mall's glass) mark their renderer just under 1.
    std::vector<MeshDraw> glass = {{box, {.color = Color(1, 1, 1, 0.999f)}, at({0, 0, 2})}};
    EXPECT_TRUE(Renderer::batchSceneDraws(glass, {0, 0, 0})[0].blended);
}

TEST_F(NullRendererTest, TwoDimensionalPassBatchesByTextureAndClip) {
    const TextureRef a = builtinSprite(Sprite::Star, 32);
    r->beginFrame({800, 600});
    r->begin2D();
    // Rounded corners are no reason for a new batch: this rectangle and the plain one after it
    // share the first draw call.
    r->fillRect({0, 0, 100, 50}, {.fill = Color::hex(0xFF0000), .cornerRadius = 8});
    r->fillRect({0, 60, 100, 50}, {});
    r->drawImage({10, 10, 32, 32}, a);
    // A radial half fill still counts as one quad and stays in the batch of the whole star before
    // it.
    r->drawImage({50, 10, 32, 32}, a, {.fill = ImageFill::Radial, .fillAmount = 0.5f});
    r->pushClip({0, 0, 50, 50});
    // The image starts at x = 60, right of the clip's edge at 50, yet it is still counted as a
    // quad. The changed clip alone starts a new batch, as the texture is the same.
    r->drawImage({60, 10, 32, 32}, a);
    r->popClip();
    // Untextured like the first rectangles, but it cannot join their batch: quads have to be
    // painted in call order, and the stars lie between.
    r->drawLine({0, 0}, {100, 100}, 3.0f, Color::white());
    r->fillRect({0, 0, 0, 10}, {});                         // empty: dropped
    r->fillRect({0, 0, 10, 10}, {.fill = Color::clear()});  // invisible: dropped
    // A fill amount of zero leaves nothing to show, so this one is dropped too.
    r->drawImage({0, 0, 10, 10}, a, {.fill = ImageFill::Vertical, .fillAmount = 0.0f});
    r->end2D();
    r->endFrame();
    // Two rectangles, two stars, the clipped star and the line; the three dropped calls add
    // nothing.
    EXPECT_EQ(r->stats().uiQuads, 6);
    // plain rects | star x2 | star clipped | line
    EXPECT_EQ(r->stats().drawCalls, 4);
}

namespace {

// Keeps what the 2D pass hands the back-end, with or without the vertices.
class TwoDimensionalRecorder final : public Renderer {
public:
    // The choice is made before any frame begins, so the whole pass is recorded in one mode.
    explicit TwoDimensionalRecorder(bool verticesKept) { set2DVerticesKept(verticesKept); }
    std::vector<Batch2D> batches;
    size_t vertices = 0;
    bool drawsPixels() const override { return false; }
    std::string description() const override { return "2D recorder"; }
    bool captureFrame(ImageData&) override { return false; }

protected:
    void renderScene(const CameraSetup&, const Environment&, std::vector<MeshDraw>&) override {}
    // Copies the batches and keeps just the number of vertices, so the test can check both once
    // the frame is over.
    void render2D(const std::vector<Vertex2D>& v, const std::vector<Batch2D>& b) override {
        vertices = v.size();
        batches = b;
    }
};

}  // namespace

// Runs one identical pass through two recorders that differ only in whether vertices are kept.
// Quads, clips and batch ranges must match, or the draw-call statistics of a back-end that draws
// nothing would mislead.
TEST(TwoDimensionalPass, ABackEndThatOnlyCountsGetsTheSameBatchesWithoutVertices) {
    const TextureRef star = builtinSprite(Sprite::Star, 32);
    auto pass = [&](Renderer& r) {
        r.beginFrame({800, 600});
        r.begin2D();
        r.fillRect({0, 0, 100, 50}, {.cornerRadius = 8});
        r.drawImage({10, 10, 32, 32}, star);
        r.drawImage({50, 10, 32, 32}, star, {.rotationDegrees = 30});
        r.pushClip({0, 0, 50, 50});
        r.drawText("Park", {5, 5}, {.size = 20});
        r.popClip();
        r.fillRect({0, 0, 10, 10}, {.fill = Color::clear()});  // invisible: dropped
        r.end2D();
        r.endFrame();
    };
    TwoDimensionalRecorder kept(true), counted(false);
    pass(kept);
    pass(counted);
    // Every quad is four vertices, dropped calls leaving none behind.
    EXPECT_EQ(kept.vertices, 4u * kept.stats().uiQuads);
    EXPECT_EQ(counted.vertices, 0u);
    EXPECT_EQ(counted.stats().uiQuads, kept.stats().uiQuads);
    ASSERT_EQ(counted.batches.size(), kept.batches.size());
    ASSERT_GE(kept.batches.size(), 3u) << "plain | stars | clipped text";
    for (size_t i = 0; i < kept.batches.size(); ++i) {
        // Each renderer bakes text into atlases of its own; the sprites are shared.
        EXPECT_EQ(bool(counted.batches[i].texture), bool(kept.batches[i].texture));
        EXPECT_EQ(counted.batches[i].clip, kept.batches[i].clip);
        EXPECT_EQ(counted.batches[i].firstQuad, kept.batches[i].firstQuad);
        EXPECT_EQ(counted.batches[i].quadCount, kept.batches[i].quadCount);
    }
}

// Misuse must be logged and survived rather than crash, and must leave the renderer fit for the
// next frame. The first half makes the wrong calls, the second abandons a frame midway and checks
// the one after it.
TEST_F(NullRendererTest, CallsOutOfOrderAreReportedAndIgnored) {
    LogCapture log;
    const MeshRef box = makeMesh(makeBox({1, 1, 1}));
    r->drawMesh(box, {}, glm::mat4(1.0f));  // no frame
    r->beginFrame({640, 480});
    r->drawMesh(box, {}, glm::mat4(1.0f));  // no scene pass
    r->fillRect({0, 0, 10, 10}, {});        // no 2D pass
    r->begin2D();
    r->popClip();   // nothing pushed
    r->endFrame();  // closes the open 2D pass itself
    // The count is exact, so an error line logged twice would fail here as well.
    EXPECT_EQ(log.errorCount(), 4);
    EXPECT_TRUE(log.contains("drawMesh called outside a frame"));
    EXPECT_EQ(r->framesFinished(), 1u);
    // A frame left open is closed by the next one, which then works.
    r->beginFrame({640, 480});
    r->beginScene(frontCamera(), {});
    // Begins a frame while both the previous frame and its scene pass are still open.
    r->beginFrame({640, 480});
    r->beginScene(frontCamera(), {});
    r->drawMesh(box, {}, glm::mat4(1.0f));
    r->endScene();
    r->endFrame();
    EXPECT_EQ(r->stats().meshDraws, 1);
}

TEST_F(NullRendererTest, OverlayPassesRunAfterThe2DPassAndMayRemoveThemselves) {
    std::vector<std::string> order;
    // Declared ahead of the lambda and captured by reference, since the id is known only once
    // addOverlayPass has returned; the pass reads it later, when the frame ends.
    int self = 0;
    r->addOverlayPass([&](Renderer& rr) { order.push_back(rr.drawsPixels() ? "gl" : "null"); });
    self = r->addOverlayPass([&](Renderer& rr) {
        order.push_back("once");
        // Removes the pass while it is itself running, so the renderer's walk over its passes has
        // to survive the list changing.
        rr.removeOverlayPass(self);
    });
    for (int i = 0; i < 2; ++i) {
        r->beginFrame({100, 100});
        r->begin2D();
        r->end2D();
        order.push_back("end2D");
        r->endFrame();
    }
    // Passes run in the order they were added, after the 2D pass. The second frame shows that
    // "once" is gone and its neighbour still runs.
    EXPECT_EQ(order, (std::vector<std::string>{"end2D", "null", "once", "end2D", "null"}));
}

TEST_F(NullRendererTest, ScreenshotFailsWithAClearLine) {
    LogCapture log;
    // A complete frame comes first, so the refusal is due to the renderer having no pixels and not
    // to a lack of frames.
    r->beginFrame({100, 100});
    r->endFrame();
    EXPECT_FALSE(r->saveScreenshot(::testing::TempDir() + "/never.png"));
    EXPECT_TRUE(log.contains("null renderer draws no pixels"));
}
