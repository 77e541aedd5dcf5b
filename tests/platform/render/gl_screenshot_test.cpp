// Drawing for real on the off-screen GL surface (Mesa's llvmpipe, no display): a coloured box and
// 2D shapes end up where they belong in the PNG. Skipped, with the reason, when no GL context can
// be made on this machine.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <stb/stb_image.h>

#include "platform/base/log.h"
#include "platform/render/render.h"

using namespace platform;

namespace {

// Renders small scenes through the GL renderer and judges them by the pixels that come back. One
// hidden 320 by 180 window and one renderer serve the whole suite, so what the renderer has cached
// carries over from shot to shot. A case hands its drawing to shoot(), which wraps it in a frame,
// writes a PNG and loads it again; the case then samples points with at() or compares whole
// images. Renderer statistics are read after shoot() returns and tell about the latest frame, so
// another shot in between would change what a check sees.
struct Rgb {
    int r, g, b;
};

class GlScreenshotTest : public ::testing::Test {
protected:
    // Runs once, before the first case. Without a window renderer_ stays null, so one check covers
    // both failures: it drops a window left without a renderer and keeps the error for the skip
    // message.
    static void SetUpTestSuite() {
        std::string error;
        window_ = Window::open({.width = 320, .height = 180, .offscreen = true}, &error);
        if (window_) renderer_ = createGlRenderer(&error);
        if (!renderer_) {
            window_.reset();
            reason_ = error;
        }
    }
    // The renderer goes first, because GL objects have to be deleted while their context still
    // exists, and the window holds it.
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    // A skip in SetUp() keeps the test body from running, so the cases use renderer_ and window_
    // without checking them.
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << reason_;
    }

    // Draws through `draw`, saves a PNG, loads it back with stb_image: what a person would see.
    ImageData shoot(const std::function<void(Renderer&)>& draw) {
        Renderer& r = *renderer_;
        r.beginFrame(window_->drawableSize());
        draw(r);
        r.endFrame();
        // CTest runs cases in parallel processes: each writes its own file.
        const std::string path = ::testing::TempDir() + "/render_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                                 std::to_string(getpid()) + ".png";
        // Saved before present(), since a buffer swap may leave the back buffer's contents
        // undefined.
        EXPECT_TRUE(r.saveScreenshot(path));
        window_->present();
        int w = 0, h = 0, n = 0;
        // The final 4 asks for RGBA whatever the PNG stores, which is why w * h * 4 bytes are
        // copied below; n receives the file's own channel count and is not used.
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        // ASSERT needs a function returning void, so a failed load is recorded here and the image
        // goes back without pixels.
        EXPECT_NE(px, nullptr) << "the PNG reads back";
        ImageData image;
        if (px) {
            image = imageFromRgba(w, h, px, static_cast<size_t>(w) * h * 4);
            stbi_image_free(px);
        }
        return image;
    }
    // Leaves out alpha. Row 0 is the top of the picture, the order in which stb_image returns
    // rows.
    static Rgb at(const ImageData& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    // Static, because gtest makes a new fixture object for each case while the window and renderer
    // have to outlive them.
    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string reason_;
};

// With the identity rotation the camera looks along +Z, so from z = -6 the origin lies straight
// ahead in the middle of the picture. The background is the colour that corner pixels are compared
// with.
CameraSetup cameraLookingAtOrigin(glm::ivec2 size) {
    CameraSetup s;
    s.camera = makeCameraMatrices({0, 0, -6}, glm::quat(1, 0, 0, 0), {}, {0, 0, float(size.x), float(size.y)});
    s.background = Color::hex(0x2040C0);
    return s;
}

}  // namespace

TEST_F(GlScreenshotTest, ALitRedBoxShowsInTheMiddleOfTheBackground) {
    const MeshRef box = makeMesh(makeBox({2, 2, 2}));
    const ImageData img = shoot([&](Renderer& r) {
        r.beginScene(cameraLookingAtOrigin(window_->drawableSize()), {});
        r.drawMesh(box, {.color = Color::hex(0xE03020)}, glm::mat4(1.0f));
        r.endScene();
    });
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    // 320 * 180 / 20 is 2880 pixels, a twentieth of the picture, that must differ from the corner
    // at (0, 0).
    EXPECT_GT(img.countPixelsUnlike(0, 0), 320u * 180u / 20) << "the picture is not blank";
    const Rgb centre = at(img, 160, 90);
    // The box is lit, so its exact shade depends on the light; red only has to lead by 40. The
    // background is not shaded and must match within 2.
    EXPECT_GT(centre.r, 100);
    EXPECT_GT(centre.r, centre.g + 40);
    EXPECT_GT(centre.r, centre.b + 40);
    const Rgb corner = at(img, 2, 2);
    EXPECT_NEAR(corner.r, 0x20, 2);
    EXPECT_NEAR(corner.b, 0xC0, 2);
    EXPECT_GT(renderer_->stats().drawCalls, 0);
}

// The scene has Y up while 2D coordinates start at the top left with Y down, so both are marked: a
// flip in either projection or in the saved rows moves a marker to the wrong side.
TEST_F(GlScreenshotTest, PlusXIsOnTheRightAndTheImageIsNotUpsideDown) {
    const MeshRef box = makeMesh(makeBox({1, 1, 1}));
    const ImageData img = shoot([&](Renderer& r) {
        r.beginScene(cameraLookingAtOrigin(window_->drawableSize()), {});
        // Unlit so the colours are exact: green to the right (+X), yellow above (+Y).
        r.drawMesh(box, {.color = Color::hex(0x00FF00), .lit = false}, glm::translate(glm::mat4(1.0f), {3, 0, 0}));
        r.drawMesh(box, {.color = Color::hex(0xFFFF00), .lit = false}, glm::translate(glm::mat4(1.0f), {0, 1.5f, 0}));
        r.endScene();
        r.begin2D();
        r.fillRect({0, 0, 40, 20}, {.fill = Color::hex(0xFF00FF)});  // top-left corner
        r.end2D();
    });
    ASSERT_FALSE(img.empty());
    auto isGreen = [](Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; };
    int rightGreen = 0, leftGreen = 0;
    for (int x = 0; x < 320; ++x) (isGreen(at(img, x, 90)) ? (x > 160 ? rightGreen : leftGreen) : x)++;
    EXPECT_GT(rightGreen, 5);
    EXPECT_EQ(leftGreen, 0);
    // 40 rows above the middle is row 50, where the yellow box raised by 1.5 should be.
    const Rgb above = at(img, 160, 90 - 40);
    EXPECT_GT(above.r, 200);
    EXPECT_GT(above.g, 200);
    const Rgb topLeft = at(img, 5, 5);
    EXPECT_GT(topLeft.r, 240);
    EXPECT_LT(topLeft.g, 15);
    EXPECT_GT(topLeft.b, 240);
    // Magenta would give a red of 255 here; the background's is 0x20, or 32.
    const Rgb bottomLeft = at(img, 5, 175);
    EXPECT_LT(bottomLeft.r, 60) << "the 2D rectangle is not mirrored to the bottom";
}

TEST_F(GlScreenshotTest, RoundedCornersBordersFillsAndClipsCutWhereTheySay) {
    const ImageData img = shoot([&](Renderer& r) {
        r.begin2D();
        r.fillRect({0, 0, 320, 180}, {.fill = Color::black()});
        r.fillRect(
            {10, 10, 100, 60},
            {.fill = Color::hex(0xFFFFFF), .cornerRadius = 20, .borderWidth = 6, .border = Color::hex(0xFF0000)});
        // Without an image the tint alone gives the colour. Half of the 100 pixel width filled
        // from the left covers x 150 to 200, so the probe at 170 is green and the one at 230 stays
        // black.
        r.drawImage({150, 10, 100, 20}, nullptr,
                    {.tint = Color::hex(0x00FF00),
                     .fill = ImageFill::Horizontal,
                     .fillAmount = 0.5f,
                     .fillStart = FillStart::Left});
        // The clip leaves x 150 to 200 of a blue bar running from 100 to 300. Both probes lie
        // inside the bar at y 120, so the clip alone explains their difference.
        r.pushClip({150, 100, 50, 50});
        r.fillRect({100, 100, 200, 50}, {.fill = Color::hex(0x0000FF)});
        r.popClip();
        r.end2D();
    });
    ASSERT_FALSE(img.empty());
    // The corner's circle is centred at (30, 30) with radius 20; (11, 11) is about 27 away and so
    // outside it.
    EXPECT_LT(at(img, 11, 11).r, 40) << "the rounded corner is cut away";
    EXPECT_GT(at(img, 60, 40).g, 240) << "the inside is white";
    // Two pixels below the top edge at y 10, within the 6 pixel border, which therefore lies
    // inside the rectangle.
    const Rgb border = at(img, 60, 12);
    EXPECT_GT(border.r, 240);
    EXPECT_LT(border.g, 40);
    EXPECT_GT(at(img, 170, 20).g, 240) << "the filled half";
    EXPECT_LT(at(img, 230, 20).g, 40) << "the empty half";
    EXPECT_GT(at(img, 175, 120).b, 240) << "inside the clip";
    EXPECT_LT(at(img, 120, 120).b, 40) << "outside the clip";
}

TEST_F(GlScreenshotTest, TextDrawsInkWhereItWasMeasured) {
    const TextStyle style{.size = 28, .color = Color::white()};
    // The same text and style are measured and drawn, so the size describes exactly what is
    // checked below.
    const glm::vec2 size = renderer_->measureText("Mall Day", style);
    const ImageData img = shoot([&](Renderer& r) {
        r.begin2D();
        r.fillRect({0, 0, 320, 180}, {.fill = Color::black()});
        r.drawText("Mall Day", {20, 30}, style);
        r.end2D();
    });
    ASSERT_FALSE(img.empty());
    size_t inside = 0, outside = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            if (at(img, x, y).r < 128) continue;
            // The measured box starts at (20, 30) and is widened by a pixel on each side for
            // rounding and soft edges.
            const bool in = x >= 19 && y >= 29 && x <= 21 + size.x && y <= 31 + size.y;
            (in ? inside : outside)++;
        }
    // A blank picture would satisfy the check on outside alone, so some ink is demanded too.
    EXPECT_GT(inside, 100u);
    EXPECT_EQ(outside, 0u);
}

TEST_F(GlScreenshotTest, MeshesAndTexturesChangedAfterUploadAreSentAgain) {
    auto mesh = std::make_shared<Mesh>(makeBox({1, 1, 1}));
    auto draw = [&](Renderer& r) {
        r.beginScene(cameraLookingAtOrigin(window_->drawableSize()), {});
        r.drawMesh(mesh, {}, glm::mat4(1.0f));
        r.endScene();
    };
    // The first shot may upload the mesh; the second shows that an unchanged one is not sent
    // again.
    shoot(draw);
    shoot(draw);
    EXPECT_EQ(renderer_->stats().uploads, 0) << "cached";
    mesh->setData(makeSphere(1.0f));
    shoot(draw);
    EXPECT_EQ(renderer_->stats().uploads, 1);
    LogCapture log;
    MeshData broken = makeBox({1, 1, 1});
    // A box has 24 vertices, so index 9999 points past them and the data must be refused.
    broken.indices.back() = 9999;
    mesh->setData(broken);
    const ImageData img = shoot(draw);
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_GT(at(img, 160, 90).r, 100) << "the last good data keeps drawing";
}

TEST_F(GlScreenshotTest, AMipmappedTextureDrawnSmallShowsItsColourAfterAChangeToo) {
    // Odd sizes make every level's size round down; a missing level would sample black.
    auto texture = std::make_shared<Texture>(ImageData(67, 45, Color::hex(0xE02020)), TextureFilter::Linear,
                                             TextureWrap::Clamp, true);
    auto draw = [&](Renderer& r) {
        r.begin2D();
        // 67 by 45 texels on 8 by 6 pixels shrink about eight times, which samples near level 3, 8
        // by 5 texels, rather than the full image.
        r.drawImage({100, 60, 8, 6}, texture, {});
        r.end2D();
    };
    Rgb c = at(shoot(draw), 104, 63);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 60);
    // The size changes along with the colour, so levels kept from the 67 by 45 image would not fit
    // the new one.
    texture->setImage(ImageData(16, 16, Color::hex(0x20E020)));
    c = at(shoot(draw), 104, 63);
    EXPECT_LT(c.r, 60);
    EXPECT_GT(c.g, 200) << "the new image and its smaller levels are sent";
}

// A dense ball behind, beside, before and around a plain wall: the renderer leaves it out only
// where the wall hides every pixel of it, and the picture is then the wall's alone.
TEST_F(GlScreenshotTest, ABigMeshIsLeftOutOnlyWhereTheWallHidesAllOfIt) {
    const MeshRef wall = makeMesh(makeBox({4, 4, 0.2f}));
    const MeshRef ball = makeMesh(makeSphere(1.0f, 64, 34));
    ASSERT_GE(ball->data().triangleCount(), 1000u);
    const Material wallLook{.color = Color::hex(0x3060E0), .lit = false};
    const Material ballLook{.color = Color::hex(0xE03020), .lit = false};
    // A big ball wound inside out, to be seen from within.
    MeshData inward = makeSphere(3.0f, 64, 34);
    // Swapping two corners turns each triangle round so that its front faces the centre. The
    // normals stay as they were, which does not matter to an unlit material.
    for (size_t i = 0; i + 2 < inward.indices.size(); i += 3) std::swap(inward.indices[i + 1], inward.indices[i + 2]);
    const MeshRef room = makeMesh(std::move(inward));
    auto scene = [&](std::optional<glm::vec3> ballAt, bool inside = false) {
        return shoot([&, ballAt, inside](Renderer& r) {
            r.beginScene(cameraLookingAtOrigin(window_->drawableSize()), {});
            // The ball is submitted before the wall, so leaving it out cannot depend on the caller
            // drawing the wall first.
            if (ballAt) r.drawMesh(inside ? room : ball, ballLook, glm::translate(glm::mat4(1.0f), *ballAt));
            r.drawMesh(wall, wallLook, glm::mat4(1.0f));
            r.endScene();
        });
    };
    const ImageData wallAlone = scene(std::nullopt);

    const ImageData hidden = scene(glm::vec3(0, 0, 3));
    EXPECT_EQ(renderer_->stats().hiddenMeshDraws, 1);
    EXPECT_EQ(hidden.rgba, wallAlone.rgba) << "leaving it out changes no pixel";

    struct Case {
        const char* what;
        glm::vec3 ballAt;
        bool inside;
    };
    // The wall's front is 5.9 from the camera and reaches 2 sideways, so at the ball's distance of
    // 9 it covers up to 2 * 9 / 5.9, about 3.05. A ball centred at 3.1 shows roughly half of
    // itself.
    const Case seen[] = {
        {"peeking past the wall's edge", {3.1f, 0, 3}, false},
        {"in front of the wall", {0, 0, -2}, false},
        {"around the camera", {0, 0, -6}, true},
    };
    for (const Case& c : seen) {
        SCOPED_TRACE(c.what);
        const ImageData img = scene(c.ballAt, c.inside);
        EXPECT_EQ(renderer_->stats().hiddenMeshDraws, 0);
        EXPECT_NE(img.rgba, wallAlone.rgba) << "the ball shows";
    }

    // A mesh seen lately is drawn for some frames without asking; gone behind the wall, it is
    // asked about again soon and left out.
    int framesUntilLeftOut = 0;
    // The break skips the increment, so the count is of frames drawn before the ball was left out.
    // The wall covers it in those frames too, so the picture may not change at any point.
    for (; framesUntilLeftOut < 40; ++framesUntilLeftOut) {
        EXPECT_EQ(scene(glm::vec3(0, 0, 3)).rgba, wallAlone.rgba);
        if (renderer_->stats().hiddenMeshDraws == 1) break;
    }
    EXPECT_LT(framesUntilLeftOut, 20);
}

// Each fog mode has its own shader: a red box 6 m away keeps its colour without fog and takes the
// fog's colour when the fog is complete before it.
TEST_F(GlScreenshotTest, EachFogModeTintsAFarBoxItsOwnWay) {
    const MeshRef box = makeMesh(makeBox({2, 2, 2}));
    struct Case {
        const char* what;
        Fog fog;
        Rgb want;
    };
    // The box's near face is 5 m from the camera. Linear fog ending at 3 m is complete there, fog
    // starting at 50 m has not begun, and density 5 leaves about exp(-25) of the box's colour. The
    // first case sets a fog colour too, to show that the mode decides.
    const Case cases[] = {
        {"no fog", {.mode = FogMode::None, .color = Color::hex(0x30E030)}, {0xE0, 0x30, 0x20}},
        {"linear, complete at 3 m",
         {.mode = FogMode::Linear, .color = Color::hex(0x30E030), .start = 1, .end = 3},
         {0x30, 0xE0, 0x30}},
        {"linear, starting beyond it",
         {.mode = FogMode::Linear, .color = Color::hex(0x30E030), .start = 50, .end = 90},
         {0xE0, 0x30, 0x20}},
        {"exponential, dense",
         {.mode = FogMode::Exponential, .color = Color::hex(0x30E030), .density = 5},
         {0x30, 0xE0, 0x30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment environment;
        environment.fog = c.fog;
        const ImageData img = shoot([&](Renderer& r) {
            r.beginScene(cameraLookingAtOrigin(window_->drawableSize()), environment);
            r.drawMesh(box, {.color = Color::hex(0xE03020), .lit = false}, glm::mat4(1.0f));
            r.endScene();
        });
        const Rgb centre = at(img, 160, 90);
        EXPECT_NEAR(centre.r, c.want.r, 3);
        EXPECT_NEAR(centre.g, c.want.g, 3);
        EXPECT_NEAR(centre.b, c.want.b, 3);
    }
}
