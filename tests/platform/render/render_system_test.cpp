// The render system in the engine's frame: which cameras draw and in what order, which mesh
// renderers they draw, the main camera, shared shape meshes, the 2D pass through onGui, and one
// real off-screen picture of a small scene.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "platform/base/log.h"
#include "platform/engine/app_pause.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/system/application.h"

using namespace platform;

namespace {

// Writes down what each scene pass drew, so tests see order and content.
class RecordingRenderer final : public Renderer {
public:
    // Values copied out during the call, so a test can read them once the frame is over.
    struct Pass {
        glm::vec3 cameraPosition;
        size_t draws;
    };
    // These lists grow from frame to frame and nothing here empties them, so a test clears them
    // before a step it wants to see alone.
    std::vector<Pass> passes;
    std::vector<Color> colours;
    std::vector<size_t> triangles;  // per draw, in the order drawn
    bool pixels = false;  // stands for a window's renderer when true
    bool drawsPixels() const override { return pixels; }
    std::string description() const override { return "recording"; }
    // Gives no picture. A screenshot asked for through this renderer still gets its callback,
    // which the test of unseen frames relies on.
    bool captureFrame(ImageData&) override { return false; }

protected:
    // Called once for each camera that draws. The passes keep their own draw counts, while colours
    // and triangles run on across passes in one flat list.
    void renderScene(const CameraSetup& camera, const Environment&, std::vector<MeshDraw>& draws) override {
        passes.push_back({camera.camera.position, draws.size()});
        for (const MeshDraw& d : draws) {
            colours.push_back(d.material.color);
            triangles.push_back(d.mesh->data().triangleCount());
        }
    }
    // The batches are ignored; tests read the number of quads from stats(), which does not need
    // them.
    void render2D(const std::vector<Vertex2D>&, const std::vector<Batch2D>&) override {}
};

// Draws a square in onGui, into the 2D pass the render system keeps open.
class GuiSquare : public Component {
    MALLDAY_COMPONENT(GuiSquare)
public:
    // Opens no 2D pass of its own and so depends on onGui() being called while one is open.
    void onGui() override { RenderSystem::current()->renderer().fillRect({0, 0, 10, 10}, {}); }
};

// Runs the real engine and render system without a window and with the recording renderer put in,
// so these tests need no GL. The helpers build scene objects and step() runs one frame, after
// which the recorder holds what was drawn.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<RecordingRenderer>();
        // Taken before the unique_ptr is moved away. The system owns the renderer from then on,
        // and this pointer is good for as long as the engine keeps the system.
        recorder = r.get();
        system = engine.addSystem(std::make_unique<RenderSystem>(nullptr, std::move(r)));
        scene = &engine.scenes().createEmpty("RenderTest");
    }
    Camera* addCamera(const char* name, glm::vec3 position, float depth = 0.0f) {
        SceneObject* o = scene->createObject(name);
        o->transform().setPosition(position);
        Camera* c = o->addComponent<Camera>();
        c->depth = depth;
        return c;
    }
    // Leaves the shape at its default, a unit box; tests that want another shape or size change
    // the returned component.
    MeshRenderer* addBox(const char* name, glm::vec3 position, glm::vec4 colour = glm::vec4(1)) {
        SceneObject* o = scene->createObject(name);
        o->transform().setPosition(position);
        MeshRenderer* m = o->addComponent<MeshRenderer>();
        m->color = colour;
        return m;
    }
    void step() { engine.frame(1.0 / 60.0); }

    // The plain pointers below refer to objects the engine holds and do not own them.
    Engine engine;
    RecordingRenderer* recorder = nullptr;
    RenderSystem* system = nullptr;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOnlyWhileEnabled) {
    // Added first but drawn last, so the order has to come from depth and not from creation. Each
    // camera has its own z, which tells the passes apart.
    Camera* high = addCamera("High", {0, 0, -10}, 5.0f);
    addCamera("Low", {0, 0, -20}, -1.0f);
    // Depth 0 would place this camera between the other two if it were drawn.
    Camera* off = addCamera("Off", {0, 0, -30}, 0.0f);
    off->setEnabled(false);
    addBox("Box", {0, 0, 0});
    step();
    ASSERT_EQ(recorder->passes.size(), 2u);
    EXPECT_EQ(recorder->passes[0].cameraPosition.z, -20.0f);
    EXPECT_EQ(recorder->passes[1].cameraPosition.z, -10.0f);
    EXPECT_EQ(recorder->passes[0].draws, 1u);
    recorder->passes.clear();
    // The object is switched off here, where the camera above was disabled as a component; both
    // must stop the drawing.
    high->object().setActive(false);
    step();
    EXPECT_EQ(recorder->passes.size(), 1u);
}

TEST_F(RenderSystemTest, MainCameraIsTheTaggedOneElseTheFirstInDepthOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = addCamera("A", {0, 0, 0}, 3.0f);
    // Created later but with the lower depth, so it is the main camera while none is tagged.
    Camera* b = addCamera("B", {0, 0, 0}, 1.0f);
    EXPECT_EQ(Camera::main(), b);
    // Depth 9 puts it last in order, so the tag alone can make it the main camera.
    Camera* tagged = addCamera("Tagged", {0, 0, 0}, 9.0f);
    tagged->object().setTag(std::string(kMainCameraTag));
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->object().destroy();
    // Runs a frame so that the destruction is carried out before the lookup.
    step();
    EXPECT_EQ(Camera::main(), a);
}

// Each box has its own colour, so the recorded colours tell which were drawn. The camera at z =
// -10 looks along +Z, which puts the box at -30 behind it.
TEST_F(RenderSystemTest, MeshRenderersDrawWhenActiveSeenAndInTheCullingMask) {
    addCamera("Cam", {0, 0, -10});
    addBox("Seen", {0, 0, 0}, {1, 0, 0, 1});
    addBox("Behind", {0, 0, -30}, {0, 1, 0, 1});
    MeshRenderer* hidden = addBox("Hidden", {1, 0, 0}, {0, 0, 1, 1});
    hidden->object().setActive(false);
    MeshRenderer* layered = addBox("Layer5", {-1, 0, 0}, {1, 1, 0, 1});
    layered->object().setLayer(5);
    // Clears bit 5, so objects on layer 5 are left out and the other layers stay.
    Camera::main()->cullingMask = ~(1 << 5);
    step();
    ASSERT_EQ(recorder->colours.size(), 1u);
    EXPECT_EQ(recorder->colours[0], Color(1, 0, 0, 1));
    recorder->colours.clear();
    hidden->object().setActive(true);
    // -1 has every bit set. Seen, Hidden and Layer5 now make three; the box behind the camera is
    // still culled.
    Camera::main()->cullingMask = -1;
    step();
    EXPECT_EQ(recorder->colours.size(), 3u);
}

TEST_F(RenderSystemTest, ShapesShareUnitMeshesScaledBySizeAndFieldsWrittenByNameTakeEffect) {
    MeshRenderer* a = addBox("A", {0, 0, 0});
    MeshRenderer* b = addBox("B", {0, 0, 0});
    b->size = {2, 3, 4};
    b->center = {0, 1.5f, 0};
    EXPECT_EQ(a->mesh(), b->mesh()) << "one mesh for every box: one instanced draw";
    // The unit box's top corner is at 0.5 on each axis: 0.5 * 3 + 1.5 gives y = 3 and 0.5 * 4
    // gives z = 2.
    const glm::vec3 top = glm::vec3(b->meshMatrix() * glm::vec4(b->mesh()->bounds().max, 1));
    EXPECT_NEAR(top.y, 3.0f, 1e-5f);
    EXPECT_NEAR(top.z, 2.0f, 1e-5f);

    // A scene file writes fields through describe(): switch b to a capsule.
    struct Writer : Describer {
        void visitField(std::string_view name, FieldRef f) override {
            // std::get throws when a field holds another type, so the kinds of these two fields
            // are checked as well.
            if (name == "shape") std::get<EnumField*>(f)->set(int(MeshShape::Capsule));
            if (name == "size") *std::get<glm::vec3*>(f) = {1.0f, 4.0f, 1.0f};
        }
    } writer;
    b->describe(writer);
    EXPECT_EQ(b->shape, MeshShape::Capsule);
    const Bounds capsule = b->mesh()->bounds();
    // A w of 0 leaves out the translation, so the center of 1.5 set above does not enter and
    // doubling gives the full size.
    const glm::vec3 extent = glm::vec3(b->meshMatrix() * glm::vec4(capsule.max, 0.0f));
    EXPECT_NEAR(extent.y * 2.0f, 4.0f, 1e-4f) << "height kept, ends round";
    EXPECT_NEAR(extent.x * 2.0f, 1.0f, 1e-4f);
    MeshRenderer* c = addBox("C", {0, 0, 0});
    c->shape = MeshShape::Capsule;
    c->size = {2.0f, 8.0f, 2.0f};
    // 1 by 4 and 2 by 8 have the same ratio, so the matrix alone can make up the difference in
    // size.
    EXPECT_EQ(c->mesh(), b->mesh()) << "same proportions, same capsule";

    LogCapture log;
    // A number outside the enum, as a damaged file could hold. Asking twice shows that the error
    // is not logged again on each call.
    a->shape = static_cast<MeshShape>(42);
    EXPECT_EQ(a->mesh(), nullptr);
    EXPECT_EQ(a->mesh(), nullptr);
    EXPECT_EQ(log.errorCount(), 1) << "reported once";
    // Setting a mesh also turns the shape to Custom, so the invalid value no longer matters.
    a->setMesh(makeMesh(makeExtrusion({{0, 0}, {1, 0}, {0, 1}}, 1.0f)));
    EXPECT_EQ(a->shape, MeshShape::Custom);
    // Three walls of two triangles, plus one triangle each for roof and floor.
    EXPECT_EQ(a->mesh()->data().triangleCount(), 8u);
}

// A walker far off is a few pixels tall: its round limbs are drawn with fewer segments, a near
// one with all of its own, and what physics reads (mesh()) never changes.
TEST_F(RenderSystemTest, RoundShapesShowingSmallAreDrawnWithFewerSegments) {
    addCamera("Cam", {0, 0, 0});
    // In rising order, because the loop below compares each limb with the one before it.
    const float distances[] = {1.0f, 8.0f, 40.0f, 300.0f};
    std::vector<MeshRenderer*> limbs;
    for (float z : distances) {
        MeshRenderer* m = addBox("Limb", {0, 0, z});
        m->shape = MeshShape::Capsule;
        m->size = {0.1f, 0.4f, 0.1f};
        limbs.push_back(m);
    }
    // Recorded draws follow the order of creation: 0 to 3 are the limbs, 4 is this box and 5 the
    // coarse sphere.
    MeshRenderer* box = addBox("FarBox", {0, 0, 300.0f});
    MeshRenderer* coarse = addBox("OwnSixSegments", {0, 0, 1.0f});
    coarse->shape = MeshShape::Sphere;
    // Already coarse and close to the camera, so it must keep its six segments and may not be
    // refined either.
    coarse->segments = 6;
    // Read from mesh() before anything is drawn, as the full count that the draws are measured
    // against.
    const size_t full = limbs[0]->mesh()->data().triangleCount();
    step();
    ASSERT_EQ(recorder->triangles.size(), 6u);
    EXPECT_EQ(recorder->triangles[0], full) << "a metre away: every segment";
    for (size_t i = 1; i < limbs.size(); ++i) {
        EXPECT_LE(recorder->triangles[i], recorder->triangles[i - 1]) << "farther, never finer";
        // The coarser mesh is for drawing only; mesh() still returns the full one after the frame.
        EXPECT_EQ(limbs[i]->mesh()->data().triangleCount(), full) << "physics keeps the full shape";
    }
    EXPECT_LT(recorder->triangles[3], full / 3) << "300 m away a limb is under a pixel wide";
    EXPECT_EQ(recorder->triangles[4], box->mesh()->data().triangleCount()) << "boxes have nothing to cut";
    EXPECT_EQ(recorder->triangles[5], coarse->mesh()->data().triangleCount()) << "never finer than its own count";

    // A new proportion drops the coarser cuts made for the old one.
    limbs[3]->size = {0.1f, 0.8f, 0.1f};
    recorder->triangles.clear();
    step();
    // A coarse mesh kept from the old 1 to 4 proportion would not be as tall as the full mesh of
    // the new 1 to 8 one.
    EXPECT_EQ(limbs[3]->meshWithSegments(3)->bounds().size().y, limbs[3]->mesh()->bounds().size().y);
}

TEST_F(RenderSystemTest, LightingComesFromTheFirstEnabledComponentAlongItsForward) {
    SceneObject* o = scene->createObject("Sun");
    // A pitch of 90 degrees turns the forward axis from +Z to -Y, which the sun direction must
    // follow.
    o->transform().setEulerDegrees({90, 0, 0});  // pitched straight down
    SceneLighting* light = o->addComponent<SceneLighting>();
    light->fogMode = FogMode::Linear;
    EXPECT_EQ(SceneLighting::active(), light);
    const Environment e = light->environment();
    EXPECT_NEAR(e.sunDirection.y, -1.0f, 1e-4f);
    EXPECT_EQ(e.fog.mode, FogMode::Linear);
    // No fog mode has this number; it falls back to no fog.
    light->fogMode = static_cast<FogMode>(7);
    EXPECT_EQ(light->environment().fog.mode, FogMode::None) << "bad values from files";
    // It is the only lighting in the scene, so disabling it leaves none active.
    light->setEnabled(false);
    EXPECT_EQ(SceneLighting::active(), nullptr);
}

TEST_F(RenderSystemTest, TwoDimensionalLayersAndOnGuiDrawInOneOpenPass) {
    LogCapture log;
    std::vector<int> order;
    // Added first with order 2, while the next layer gets order 1, so the expected sequence has to
    // come from that number.
    system->add2DLayer([&](Renderer&) { order.push_back(2); }, 2);
    const int one = system->add2DLayer(
        [&](Renderer& r) {
            order.push_back(1);
            r.fillRect({0, 0, 5, 5}, {});
        },
        1);
    scene->createObject("Gui")->addComponent<GuiSquare>();
    step();
    step();  // onGui runs from the component's second frame on
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
    // Counted for the last frame alone: one quad from layer 1 and one from onGui(), as layer 2
    // draws nothing.
    EXPECT_EQ(recorder->stats().uiQuads, 2) << "the layer's and onGui's";
    EXPECT_EQ(log.errorCount(), 0);
    system->remove2DLayer(one);
    step();
    EXPECT_EQ(order.back(), 2);
}

TEST_F(RenderSystemTest, UnseenFramesDrawNothingButRunTheir2DWorkAndAScreenshotFrameIsStillDrawn) {
    // The system must take the recorder for one that shows pixels, since the test is about frames
    // whose pixels nobody sees.
    recorder->pixels = true;
    addCamera("Cam", {0, 0, -5});
    addBox("Box", {0, 0, 0});
    int layerRuns = 0;
    system->add2DLayer([&](Renderer&) { ++layerRuns; });
    // From here the system works with another renderer, which is why the recorder finishes no
    // frame while the 2D layers still run.
    system->setFramesUnseen(true);
    step();
    step();
    EXPECT_TRUE(recorder->passes.empty()) << "no camera drawn";
    EXPECT_EQ(recorder->framesFinished(), 0u) << "the given renderer had no frame at all";
    EXPECT_EQ(layerRuns, 2) << "the 2D layers still run";
    EXPECT_NE(&system->renderer(), recorder);

    bool shot = false;
    // The recorder cannot give a picture, so this checks only that the callback runs, not what
    // bytes it gets.
    system->requestScreenshotPng([&](std::vector<std::uint8_t>) { shot = true; });
    step();
    EXPECT_TRUE(shot);
    EXPECT_EQ(recorder->passes.size(), 1u) << "a frame with a screenshot to take is drawn";
    // The request counts for one frame; the number of passes must stay at 1.
    step();
    EXPECT_EQ(recorder->passes.size(), 1u) << "and the next unseen one is not";

    system->setFramesUnseen(false);
    step();
    EXPECT_EQ(recorder->passes.size(), 2u);
    EXPECT_EQ(&system->renderer(), recorder);
}

TEST_F(RenderSystemTest, ScreenPointsGoThroughTheRunningScreenSize) {
    system->setHeadlessScreenSize({800, 400});
    // At the same height as the point tested, so that the point lies on the camera's axis and
    // lands in the middle of its viewport.
    Camera* cam = addCamera("Cam", {0, 2, -10});
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
    // The right half of 800 by 400 runs from x 400 to 800, so its middle is (600, 200). The ray
    // from that pixel must lead back along the axis, +Z.
    const glm::vec3 s = cam->worldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(s.x, 600.0f, 1e-3f);
    EXPECT_NEAR(s.y, 200.0f, 1e-3f);
    const Ray ray = cam->screenPointToRay({600, 200});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}

TEST(RenderSystemOffscreen, DrawsTheSceneAndWritesAScreenshot) {
    Engine engine;
    LogCapture quiet;  // a machine without GL says why in the log; the test then skips
    auto created = RenderSystem::create(RenderSystem::Mode::Offscreen, {.width = 256, .height = 144});
    // create() returns a system even when there is no GL, and drawsPixels() tells the two apart.
    // It is asked before the system is moved into the engine.
    if (!created->renderer().drawsPixels()) GTEST_SKIP() << "no off-screen GL context here";
    RenderSystem* system = engine.addSystem(std::move(created));
    Scene& scene = engine.scenes().createEmpty("Shot");
    SceneObject* cam = scene.createObject("Camera");
    cam->setTag(std::string(kMainCameraTag));
    cam->transform().setPosition({0, 1, -5});
    cam->transform().lookAt({0, 0.5f, 0});
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    SceneObject* sun = scene.createObject("Sun");
    sun->transform().setEulerDegrees({50, -30, 0});
    sun->addComponent<SceneLighting>();
    SceneObject* box = scene.createObject("Box");
    box->transform().setPosition({0, 0.5f, 0});
    box->addComponent<MeshRenderer>()->color = {0.2f, 0.9f, 0.3f, 1.0f};
    const std::string path = ::testing::TempDir() + "/render_system_shot_" + std::to_string(getpid()) + ".png";
    bool saved = false;
    // Requested before the frame, and the callback runs inside frame(), so capturing saved by
    // reference holds and the result is known on the next line.
    system->requestScreenshot(path, [&](bool ok) { saved = ok; });
    engine.frame(1.0 / 60.0);
    ASSERT_TRUE(saved);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 144);
    // Row 72, column 128, three bytes a pixel because three channels were asked for.
    const unsigned char* centre = px + (72 * w + 128) * 3;
    EXPECT_GT(centre[1], 100) << "the green box fills the middle";
    EXPECT_GT(centre[1], centre[0] + 40);
    EXPECT_LT(px[0] + px[1] + px[2], 10) << "black background in the corner";
    stbi_image_free(px);
}

// A browser's WebGL context lost and given back: nothing is drawn meanwhile, and afterwards a new
// renderer draws the scene again from the meshes' CPU copies.
TEST(RenderSystemOffscreen, ALostContextDrawsNothingAndTheSceneComesBackWithIt) {
    Engine engine;
    LogCapture log;
    auto created = RenderSystem::create(RenderSystem::Mode::Offscreen, {.width = 64, .height = 64});
    if (!created->renderer().drawsPixels()) GTEST_SKIP() << "no off-screen GL context here";
    RenderSystem* system = engine.addSystem(std::move(created));
    Scene& scene = engine.scenes().createEmpty("Lost");
    SceneObject* cam = scene.createObject("Camera");
    cam->setTag(std::string(kMainCameraTag));
    cam->transform().setPosition({0, 1, -5});
    cam->transform().lookAt({0, 0.5f, 0});
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    SceneObject* box = scene.createObject("Box");
    box->transform().setPosition({0, 0.5f, 0});
    box->addComponent<MeshRenderer>()->color = {0.2f, 0.9f, 0.3f, 1.0f};
    // Takes a screenshot by running one frame and returns the green value at (32, 32), the middle
    // of 64 by 64, or -1 when no PNG came. Each call is a frame of its own, so the statistics read
    // afterwards belong to it.
    auto centreGreen = [&] {
        std::vector<std::uint8_t> png;
        system->requestScreenshotPng([&](std::vector<std::uint8_t> bytes) { png = std::move(bytes); });
        engine.frame(1.0 / 60.0);
        if (png.empty()) return -1;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 3);
        const int green = px ? px[(32 * w + 32) * 3 + 1] : -1;
        // Also reached when decoding failed; freeing a null pointer does nothing.
        stbi_image_free(px);
        return green;
    };
    ASSERT_GT(centreGreen(), 100) << "drawn before the loss";
    // A second frame, because the first one sent the mesh up and the upload count is for one
    // frame.
    centreGreen();
    ASSERT_EQ(system->renderer().stats().uploads, 0) << "the box's mesh is on the GPU already";

    // A static switch, not one of this system's own, so it has to be turned off again before the
    // test ends.
    RenderSystem::setGraphicsLost(true);
    EXPECT_TRUE(RenderSystem::graphicsLost());
    EXPECT_EQ(centreGreen(), -1) << "no picture while the context is lost";
    EXPECT_TRUE(log.contains("nothing is drawn while the WebGL context is lost"));

    RenderSystem::setGraphicsLost(false);
    EXPECT_GT(centreGreen(), 100) << "the box is drawn again by the new renderer";
    // Compared with the 0 checked before the loss, this shows that the new renderer started
    // without the old one's GPU copies.
    EXPECT_GT(system->renderer().stats().uploads, 0) << "which sent the mesh up again";
    EXPECT_TRUE(log.contains("the meshes and textures go up again"));
    // The refused screenshot is the one error; the messages about the loss and the return are not
    // logged as errors.
    EXPECT_EQ(log.errorCount(), 1) << "only the screenshot asked for while lost";
}

TEST(RenderSystemHeadless, AScreenshotFrameIsDrawnOffScreenAndTheNextIsNotDrawnAgain) {
    Engine engine;
    RenderSystem* system = engine.addSystem(RenderSystem::create(RenderSystem::Mode::Headless));
    // There is no window to give a size, so this decides how large the screenshot is: 200 by 100,
    // as checked below.
    system->setHeadlessScreenSize({200, 100});
    Scene& scene = engine.scenes().createEmpty("Headless");
    SceneObject* cam = scene.createObject("Camera");
    cam->transform().setPosition({0, 0, -4});
    cam->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    scene.createObject("Box")->addComponent<MeshRenderer>()->color = {1, 1, 1, 1};
    // A frame without a request comes first, to show that drawing nothing is the normal state
    // here.
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(system->renderer().drawsPixels()) << "plain headless frames draw nothing";

    const std::string path = ::testing::TempDir() + "/headless_shot_" + std::to_string(getpid()) + ".png";
    int calls = 0;
    bool saved = false;
    LogCapture log;
    system->requestScreenshot(path, [&](bool ok) {
        ++calls;
        saved = ok;
    });
    engine.frame(1.0 / 60.0);
    // The callback must run exactly once whether or not the file was written; saved tells which.
    ASSERT_EQ(calls, 1);
    if (!saved) {
        // On a machine without GL the test still demands the logged reason before it skips.
        EXPECT_TRUE(log.contains("no off-screen GL surface")) << "a failure says why";
        GTEST_SKIP() << "no off-screen GL context here";
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    // Row 50, column 100, red channel of the white box.
    EXPECT_GT(px[(50 * w + 100) * 3], 100) << "the box in the middle";
    stbi_image_free(px);
    // Taking the picture may not leave the system in a drawing state, so one more frame is run and
    // checked.
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(system->renderer().drawsPixels()) << "back to drawing nothing";
}

TEST(RenderSystemWindow, WindowEventsReachInputInTheSameFrameAndQuitStopsTheRun) {
    Engine engine;
    LogCapture quiet;
    // Installed together, so that the window's events reach the input system the way they do in a
    // running application.
    InstalledSystems systems = installSystems(engine, {.facilities = Facility::Drawing | Facility::Input,
                                                       .drawing = RenderSystem::Mode::Offscreen,
                                                       .window = {.width = 64, .height = 64}});
    RenderSystem* system = systems.render;
    InputSystem* input = systems.input;
    if (!system->window()) GTEST_SKIP() << "no off-screen GL context here";
    int heard = 0;
    system->addEventListener([&](const SDL_Event&) { ++heard; });
    // Zeroed first so that the fields not set below have defined values. SDL_PushEvent() copies
    // the event into the queue, where the next frame finds it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(input->keyHeld("w"));
    // At least one, since opening the window may have queued events of its own.
    EXPECT_GE(heard, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(application().quitRequested());
    // The request lives in the global application object and would otherwise still stand for later
    // tests in this process.
    application().clearQuit();
}

namespace {
class PauseListener : public Component {
    MALLDAY_COMPONENT(PauseListener)
public:
    // One entry for each call, so a repeated notice shows up as an extra element.
    std::vector<bool> heard;
    void onAppPause(bool paused) override { heard.push_back(paused); }
};
}  // namespace

TEST(RenderSystemWindow, LosingFocusOrMinimisingPausesTheAppOnceAndComingBackResumesIt) {
    Engine engine;
    LogCapture quiet;
    auto created = RenderSystem::create(RenderSystem::Mode::Offscreen, {.width = 64, .height = 64});
    if (!created->window()) GTEST_SKIP() << "no off-screen GL context here";
    // Set while created still owns the system; the pointer is empty after the move below. The
    // render system only reports that the window is away, and this hook turns that into an app
    // pause.
    created->onWindowAway = [](bool away) { setAppPaused(away); };
    engine.addSystem(std::move(created));
    PauseListener* listener =
        engine.scenes().createEmpty("Test").createObject("Listener")->addComponent<PauseListener>();
    // Queues a window event of the given kind; it takes effect in the next frame.
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    // Both reasons to pause arrive before one frame, as when a focused window is minimised. They
    // must be heard as a single pause, and the two events below as a single resume.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(appPaused());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(appPaused());
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << "told once each way";
}
