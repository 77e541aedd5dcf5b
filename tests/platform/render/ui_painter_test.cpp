// The widget UI painted by the render facility: every sprite the UI names exists, texture sprites
// resolve, the UI's immediate-mode list reaches the screen, and text lands where it is aligned.
#include <gtest/gtest.h>

#include <cstdio>

#include <stb/stb_image.h>
#include <unistd.h>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

using namespace platform;

TEST(UiPainter, EverySpriteTheUiNamesIsDrawnFromTheBuiltInSet) {
    for (std::string_view name : knownSprites()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(spriteFromName(name).has_value());
    }
    EXPECT_EQ(static_cast<size_t>(kSpriteCount), knownSprites().size()) << "no sprite unnamed";
}

TEST(UiPainter, TextureSpritesResolveUntilReleasedAndUnknownNamesAreToldOnce) {
    auto renderer = createNullRenderer();
    RendererUiPainter painter(*renderer);
    const int id = registerSpriteTexture(makeTexture(ImageData(4, 4, Color::white())));
    ASSERT_GT(id, 0);
    LogCapture log;
    renderer->beginFrame({100, 100});
    renderer->begin2D();
    painter.drawImage({.quad = {{0, 0, 10, 10}}, .sprite = textureSpriteName(id)});
    EXPECT_EQ(log.errorCount(), 0);
    releaseSpriteTexture(id);
    painter.drawImage({.quad = {{0, 0, 10, 10}}, .sprite = textureSpriteName(id)});
    painter.drawImage({.quad = {{0, 0, 10, 10}}, .sprite = "no_such_sprite"});
    painter.drawImage({.quad = {{0, 0, 10, 10}}, .sprite = "no_such_sprite"});
    renderer->end2D();
    renderer->endFrame();
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_EQ(renderer->stats().uiQuads, 4) << "missing sprites still show as plain rectangles";
}

namespace {

// Adds its commands to the UI's immediate-mode list, as gui code does in onGui.
class GuiCommands : public Component {
    MALLDAY_COMPONENT(GuiCommands)
public:
    std::vector<UiDrawCommand> commands;
    void onGui() override {
        for (const UiDrawCommand& c : commands) UiSystem::current()->addGui(0, c);
    }
};

// The UI's immediate-mode list painted by the render system, drawn off screen for real.
class UiOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture quiet;
        InstalledSystems systems = installSystems(engine, {.facilities = Facility::Drawing | Facility::Widgets,
                                                           .drawing = RenderSystem::Mode::Offscreen,
                                                           .window = {.width = 320, .height = 180}});
        system = systems.render;
        ui = systems.ui;
        if (!system->renderer().drawsPixels()) GTEST_SKIP() << "no off-screen GL context here";
        engine.scenes().createEmpty("Ui");
    }
    // One frame with the commands in the gui list; the picture read back from the PNG.
    std::vector<unsigned char> frame(const std::vector<UiDrawCommand>& commands) {
        auto* gui = engine.scenes().active()->createObject("Gui")->addComponent<GuiCommands>();
        gui->commands = commands;
        engine.frame(1.0 / 60.0);  // the component's first frame
        const std::string path = ::testing::TempDir() + "/ui_painter_" + std::to_string(getpid()) + ".png";
        system->requestScreenshot(path);
        engine.frame(1.0 / 60.0);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        std::vector<unsigned char> out;
        if (px) out.assign(px, px + w * h * 3);
        stbi_image_free(px);
        std::remove(path.c_str());
        return out;
    }
    static int red(const std::vector<unsigned char>& img, int x, int y) { return img[(y * 320 + x) * 3]; }

    Engine engine;
    RenderSystem* system = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace

TEST_F(UiOnScreenTest, BoxesSpritesAndCentredTextAppearWhereTheUiPutsThem) {
    const auto img = frame({
        BoxCommand{.quad = {{0, 0, 320, 180}}, .fill = {0, 0, 0, 1}},
        BoxCommand{.quad = {{10, 10, 60, 40}}, .fill = {1, 0, 0, 1}, .cornerRadius = 8},
        ImageCommand{.quad = {{100, 10, 64, 64}}, .sprite = "star", .tint = {1, 1, 1, 1}},
        TextCommand{.quad = {{0, 100, 320, 80}},
                    .text = "MID",
                    .fontSize = 30,
                    .color = {1, 1, 1, 1},
                    .alignment = TextAlignment::MiddleCenter},
    });
    ASSERT_EQ(img.size(), 320u * 180u * 3u);
    EXPECT_GT(red(img, 40, 30), 240) << "the box";
    EXPECT_LT(red(img, 11, 11), 60) << "its rounded corner";
    EXPECT_GT(red(img, 132, 42), 240) << "the star's middle";
    EXPECT_LT(red(img, 101, 11), 30) << "the star's empty corner";
    // Centred text: ink around the middle of its box, none near its left and right ends.
    int left = 0, middle = 0, right = 0;
    for (int y = 100; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            if (red(img, x, y) < 128) continue;
            (x < 100 ? left : x > 220 ? right : middle)++;
        }
    EXPECT_GT(middle, 50);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}
