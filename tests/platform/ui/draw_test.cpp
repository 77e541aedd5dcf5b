// What the painter is asked to draw: widget images and texts, fill amounts, press tints, the gui pass.
#include "ui_fixture.h"

namespace uitest {
namespace {

using Drawing = UiFixture;

// The bound is checked twice for each value, once through setFillAmount and once by writing the
// field past the setter, so the getter and the painter's command must bound it themselves.
// Bounding only in the setter would fail the second half.
TEST_F(Drawing, FillAmountStaysWithinZeroAndOne) {
    SceneObject* bar = widget("Parking", {640, 100}, {300, 20});
    UiImage* image = bar->getComponent<UiImage>();
    image->fillMethod = FillMethod::Horizontal;
    struct Case {
        float written, read;
    };
    // NaN compares false with every number, so a plain pair of less-than and greater-than checks
    // would let it through; here it must read as empty, while infinity reads as full.
    for (Case c : {Case{0.3f, 0.3f}, Case{-0.5f, 0.0f}, Case{1.01f, 1.0f}, Case{NAN, 0.0f}, Case{INFINITY, 1.0f}}) {
        SCOPED_TRACE(c.written);
        image->setFillAmount(c.written);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.read);
        // A scene file writes the field directly; readers and the painter still see it bounded.
        ASSERT_TRUE(writeField(*image, "fillAmount", c.written));
        EXPECT_FLOAT_EQ(image->fillAmount(), c.read);
        step();
        // The assertion stops the test before commands[0] is read from a list that might be empty.
        ASSERT_EQ(ui.widgetDrawList().size(), 1u);
        EXPECT_FLOAT_EQ(std::get<ImageCommand>(ui.widgetDrawList().commands[0]).fillAmount, c.read);
    }
    // The parking bar's growth: +0.01 a frame stops at 1.
    image->setFillAmount(0.995f);
    image->setFillAmount(image->fillAmount() + 0.01f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(Drawing, WidgetsBecomeCommandsInWindowPixels) {
    // A 1920x1080 window scales the 1280x720 canvas by 1.5. The panel's left edge is 640 - 200 =
    // 440, drawn at 660; its top is 720 - 460 = 260 from the window's top, drawn at 390.
    ui.setWindowSize(1920, 1080);
    SceneObject* panel = widget("Panel", {640, 360}, {400, 200});
    SceneObject* toggle = widget("Sound", {100, 100}, {80, 80}, panel);
    UiImage* toggleImage = toggle->getComponent<UiImage>();
    toggleImage->sprite = "speaker";
    toggleImage->overrideSprite = "speaker_off";
    UiButton* toggleButton = toggle->addComponent<UiButton>();
    // With no UiRect of its own the title fills its parent, so its text gets the panel's
    // rectangle.
    SceneObject* title = scene.createObject("Title", panel);
    UiText* text = title->addComponent<UiText>();
    text->text = "Settings";
    text->fontSize = 24;
    SceneObject* hidden = widget("Hidden", {0, 0}, {10, 10}, panel);
    hidden->setActive(false);

    step();
    RecordingPainter painter;
    ui.paint(painter);
    EXPECT_EQ(painter.lines(), (std::vector<std::string>{"box 660,390 600x300", "image speaker_off 750,480 120x120",
                                                         "text 'Settings' 660,390 600x300"}));
    EXPECT_FLOAT_EQ(std::get<TextCommand>(painter.commands[2]).fontSize, 36.0f) << "fonts scale with the canvas";

    // A held button shows its pressed tint on its image.
    glm::vec2 onToggle = px({640 - 200 + 100, 360 - 100 + 100});
    // feedPointer takes window pixels, hence px(): the toggle's centre at canvas 540,360 becomes
    // 810,540.
    ui.feedPointer(onToggle.x, onToggle.y, true);
    step();
    EXPECT_EQ(std::get<ImageCommand>(ui.widgetDrawList().commands[1]).tint, toggleButton->pressedColor);
    // Release and new press are both fed before one step, so the next frame already shows the
    // button held with the new look.
    ui.feedPointer(onToggle.x, onToggle.y, false);
    toggleButton->pressLook = PressLook::Scale;
    ui.feedPointer(onToggle.x, onToggle.y, true);
    step();
    EXPECT_FLOAT_EQ(std::get<ImageCommand>(ui.widgetDrawList().commands[1]).quad.rect.width, 120 * 0.92f);
}

class Hud final : public Component {
    MALLDAY_COMPONENT(Hud)
public:
    bool show = true;
    void onGui() override {
        if (!show) return;
        // The last argument here and in the box call is the depth. The calls run label, texture,
        // box but are painted label (2), box (1), texture.
        gui::label({5, 40, 100, 25}, "FPS :60", {}, 2);
        gui::texture({630, 350, 20, 20}, 7);
        gui::texture({0, 0, 1, 1}, 0);  // no texture: nothing
        gui::box({0, 0, 50, 50}, {0, 0, 0, 0.5f}, 4, 1);
    }
};

TEST_F(Drawing, GuiCallsAreCollectedEachFrameDeepestFirstOverTheWidgets) {
    widget("Back", {640, 360}, {100, 100});
    Hud* hud = scene.createObject("Hud")->addComponent<Hud>();
    step();
    RecordingPainter painter;
    ui.paint(painter);
    EXPECT_EQ(painter.lines(), (std::vector<std::string>{"box 590,310 100x100", "text 'FPS :60' 5,40 100x25",
                                                         "box 0,0 50x50", "image texture:7 630,350 20x20"}));
    EXPECT_EQ(spriteTextureId(std::get<ImageCommand>(painter.commands[3]).sprite), 7);

    hud->show = false;
    step();
    EXPECT_TRUE(ui.guiDrawList().commands.empty()) << "last frame's calls are gone";
}

}  // namespace
}  // namespace uitest
