// The canvas fits the window at any aspect ratio, letterboxed, and widgets follow it.
#include "ui_fixture.h"

namespace uitest {
namespace {

struct WindowCase {
    const char* name;
    int width, height;
    float scale;
    PixelRect viewport;
};

TEST_F(UiFixture, CanvasScalesToTheWindowAndLetterboxesOtherAspects) {
    // A 100×50 widget in the canvas's top-right corner, and a background over the whole canvas.
    SceneObject* background = scene.createObject("Background", canvasObject);
    background->addComponent<UiImage>();
    SceneObject* corner = widget("Corner", {0, 0}, {100, 50});
    corner->getComponent<UiRect>()->place({1, 1}, {0, 0}, {100, 50}, {1, 1});

    const WindowCase cases[] = {
        {"16:9 reference", 1280, 720, 1.0f, {0, 0, 1280, 720}},
        {"16:9 full HD", 1920, 1080, 1.5f, {0, 0, 1920, 1080}},
        {"4:3 bars above and below", 1024, 768, 0.8f, {0, 96, 1024, 576}},
        {"21:9 bars at the sides", 2560, 1080, 1.5f, {320, 0, 1920, 1080}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.setWindowSize(c.width, c.height);
        ui.layout();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_EQ(canvas->viewport(), c.viewport);

        PixelRect v = c.viewport;
        EXPECT_EQ(canvas->canvasToScreen({0, 0}), glm::vec2(v.x, v.y + v.height)) << "canvas origin is bottom-left";
        glm::vec2 p = canvas->screenToCanvas({v.x + 10, v.y + 20});
        EXPECT_NEAR(p.x, 10 / c.scale, 1e-3);
        EXPECT_NEAR(p.y, 720 - 20 / c.scale, 1e-3);

        PixelRect bounds = corner->getComponent<UiRect>()->screenBounds();
        EXPECT_NEAR(bounds.x, v.x + v.width - 100 * c.scale, 1e-3);
        EXPECT_NEAR(bounds.y, v.y, 1e-3);
        EXPECT_NEAR(bounds.width, 100 * c.scale, 1e-3);
        EXPECT_NEAR(bounds.height, 50 * c.scale, 1e-3);

        // The bars hold no widget: a press there hits nothing, inside the canvas the background.
        glm::vec2 inBar = v.x > 0 ? glm::vec2(v.x * 0.5f, c.height * 0.5f) : glm::vec2(c.width * 0.5f, v.y * 0.5f);
        if (v.x > 0 || v.y > 0) {
            EXPECT_FALSE(ui.probe(inBar));
        }
        EXPECT_EQ(ui.probe(v.centre()).graphic, background);
    }
}

TEST_F(UiFixture, BadWindowSizeIsLoggedAndTheLastOneKept) {
    ui.setWindowSize(1920, 1080);
    LogCapture log;
    ui.setWindowSize(0, 1080);
    EXPECT_TRUE(log.contains("not positive"));
    EXPECT_EQ(ui.windowSize(), glm::vec2(1920, 1080));
}

TEST_F(UiFixture, RectsNestThroughAnchorsPivotsScalesAndTurns) {
    // A 400×200 panel centred on the canvas; inside it a bar stretched along its top edge, inset 10.
    SceneObject* panel = widget("Panel", {640, 360}, {400, 200});
    SceneObject* bar = widget("Bar", {0, 0}, {0, 0}, panel);
    UiRect* barRect = bar->getComponent<UiRect>();
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->anchoredPosition = {0, -10};
    barRect->sizeDelta = {-20, 30};
    // A plain object with no UiRect fills the bar.
    SceneObject* fill = scene.createObject("Fill", bar);
    fill->addComponent<UiImage>();
    ui.layout();
    EXPECT_EQ(barRect->screenBounds(), (PixelRect{450, 270, 380, 30}));
    EXPECT_EQ(ui.probe({640, 285}).graphic, fill);

    // Scaling the panel scales its children about the panel's pivot; a quarter turn stands the
    // bar on its side.
    panel->getComponent<UiRect>()->setScale({0.5f, 0.5f});
    ui.layout();
    EXPECT_EQ(barRect->screenBounds(), (PixelRect{545, 315, 190, 15}));
    panel->getComponent<UiRect>()->setScale({1, 1});
    panel->getComponent<UiRect>()->setRotation(90);
    ui.layout();
    PixelRect turned = barRect->screenBounds();
    EXPECT_NEAR(turned.width, 30, 1e-3);
    EXPECT_NEAR(turned.height, 380, 1e-3);
    EXPECT_EQ(ui.probe({640 - 75, 360}).graphic, fill) << "the bar now runs down the panel's left side";
    EXPECT_EQ(ui.probe({640, 285}).graphic, panel);

    glm::vec2 local;
    ASSERT_TRUE(barRect->screenToLocal({640 - 75, 360}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, -15, 1e-3) << "local units are relative to the pivot (top edge)";
}

}  // namespace
}  // namespace uitest
