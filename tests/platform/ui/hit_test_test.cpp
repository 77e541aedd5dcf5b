// Pointer routing: the top-most widget wins, hidden ones are never hit, presses only click where
// they began and ended on a pressable button, pointer handlers follow their press.
#include "ui_fixture.h"

namespace uitest {
namespace {

// Records the pointer events it receives, like an on-screen stick.
class Stick final : public Component, public PointerHandler {
    MALLDAY_COMPONENT(Stick)
public:
    std::vector<std::string> events;
    void onPointerDown(const PointerEvent& e) override { record("down", e); }
    void onPointerDrag(const PointerEvent& e) override { record("drag", e); }
    void onPointerUp(const PointerEvent& e) override { record("up", e); }

private:
    void record(const char* what, const PointerEvent& e) {
        glm::vec2 local;
        object().getComponent<UiRect>()->screenToLocal(e.position, local);
        events.push_back(std::string(what) + " " + std::to_string(int(local.x)) + "," + std::to_string(int(local.y)));
    }
};

// A backdrop over the canvas, button "Play" at the centre with an icon child, and an overlay that
// is a later sibling covering the button's right half.
class HitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        backdrop = button("Backdrop", {640, 360}, {1280, 720});
        play = button("Play", {640, 360}, {200, 100});
        icon = widget("Icon", {30, 80}, {40, 40}, &play->object());  // canvas 550..590 x 370..410
        overlay = widget("Overlay", {740, 360}, {200, 100});
    }
    UiButton* backdrop = nullptr;
    UiButton* play = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* overlay = nullptr;
    const glm::vec2 playLeft{580, 360};   // on the button, left of the overlay
    const glm::vec2 playRight{700, 360};  // on the button under the overlay
};

TEST_F(HitTest, TopMostWidgetTakesThePress) {
    clickAt(playLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // The later sibling covers the button: the overlay blocks without a handler of its own.
    clicks.clear();
    clickAt(playRight);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.probe(px(playRight)).graphic, overlay);
    EXPECT_EQ(ui.probe(px(playRight)).target, nullptr);

    // World taps can tell a press was meant for the UI, even after a quick release.
    EXPECT_TRUE(ui.pressStartedOnUi());
    backdrop->object().setActive(false);
    clickAt({100, 100});
    EXPECT_FALSE(ui.pressStartedOnUi());
    backdrop->object().setActive(true);

    // A child is drawn over its parent and passes the press up to the parent's button.
    UiHit onIcon = ui.probe(px({570, 390}));
    EXPECT_EQ(onIcon.graphic, icon);
    EXPECT_EQ(onIcon.button, play);

    // A canvas with a higher sort order is on top even when it comes first in the scene.
    clicks.clear();
    SceneObject* popup = scene.createObject("Popup");
    popup->setParent(nullptr);
    Canvas* popupCanvas = popup->addComponent<Canvas>();
    popupCanvas->sortOrder = 5;
    SceneObject* shade = scene.createObject("Shade", popup);
    shade->addComponent<UiImage>();
    clickAt(playLeft);
    EXPECT_TRUE(clicks.empty());
    popupCanvas->sortOrder = -5;
    clickAt(playLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(HitTest, HiddenAndNonTargetWidgetsDoNotBlock) {
    struct Case {
        const char* name;
        std::function<void()> change, undo;
        bool stillBlocks;
    };
    UiImage* overlayImage = overlay->getComponent<UiImage>();
    UiRect* overlayRect = overlay->getComponent<UiRect>();
    const Case cases[] = {
        {"inactive", [&] { overlay->setActive(false); }, [&] { overlay->setActive(true); }, false},
        {"image disabled", [&] { overlayImage->setEnabled(false); }, [&] { overlayImage->setEnabled(true); }, false},
        {"scaled to zero",
         [&] {
             overlayRect->setScale({0, 0});
         },
         [&] {
             overlayRect->setScale({1, 1});
         },
         false},
        {"not a raycast target", [&] { overlayImage->raycastTarget = false; },
         [&] { overlayImage->raycastTarget = true; }, false},
        {"transparent", [&] { overlayImage->color.a = 0; }, [&] { overlayImage->color.a = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        c.change();
        clickAt(playRight);
        c.undo();
        EXPECT_EQ(clicks, c.stillBlocks ? std::vector<std::string>{} : std::vector<std::string>{"Play"});
    }

    // A hidden button is never hit: the press falls through to what is below it.
    clicks.clear();
    play->object().setActive(false);
    clickAt(playLeft);
    play->object().setActive(true);
    // A disabled button takes no presses; its image still covers what is below.
    play->setEnabled(false);
    EXPECT_EQ(ui.probe(px(playLeft)).graphic, &play->object());
    EXPECT_EQ(ui.probe(px(playLeft)).target, nullptr);
    play->setEnabled(true);
    EXPECT_EQ(clicks, std::vector<std::string>{"Backdrop"});
}

TEST_F(HitTest, NonPressableButtonSwallowsPressesAndShowsNothing) {
    play->interactable = false;
    down(playLeft);
    EXPECT_FALSE(play->shownPressed());
    up(playLeft);
    EXPECT_TRUE(clicks.empty()) << "neither the button nor the backdrop below it clicks";
    EXPECT_FALSE(play->click());

    play->interactable = true;
    down(playLeft);
    EXPECT_TRUE(play->shownPressed());
    up(playLeft);
    EXPECT_FALSE(play->shownPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(HitTest, PressThatLeavesTheButtonDoesNotClick) {
    // Slide off and release outside.
    down(playLeft);
    feed({300, 300}, true, 0);
    EXPECT_FALSE(play->shownPressed());
    up({300, 300});
    // Slide off and come back: leaving let go of the button.
    down(playLeft);
    feed({300, 300}, true, 0);
    feed(playLeft, true, 0);
    up(playLeft);
    // Press elsewhere (on the backdrop) and release on the button.
    down({300, 300});
    up(playLeft);
    EXPECT_TRUE(clicks.empty());

    // Slides within the button keep it held.
    clicks.clear();
    down(playLeft);
    feed({560, 380}, true, 0);
    up({560, 380});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(HitTest, PointerHandlerFollowsItsPressAndFingersAreIndependent) {
    SceneObject* pad = widget("Pad", {200, 200}, {200, 200});
    Stick* stick = pad->addComponent<Stick>();
    // A label on the pad passes presses up to it.
    SceneObject* label = widget("Label", {100, 100}, {50, 50}, pad);
    label->getComponent<UiImage>()->raycastTarget = false;

    down({210, 220}, 1);
    feed({300, 200}, true, 1);  // still on the pad
    down(playLeft, 2);          // a second finger presses the button meanwhile
    feed({600, 600}, true, 1);  // far outside the pad: drags still come
    up(playLeft, 2);
    up({600, 600}, 1);
    EXPECT_EQ(stick->events, (std::vector<std::string>{"down 10,20", "drag 100,0", "drag 400,400", "up 400,400"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // A handler deactivated while held hears nothing more, and nothing breaks.
    stick->events.clear();
    down({200, 200}, 1);
    pad->setActive(false);
    feed({210, 210}, true, 1);
    up({210, 210}, 1);
    EXPECT_EQ(stick->events, std::vector<std::string>{"down 0,0"});
}

TEST_F(HitTest, AutomationPressesWidgetsOrSaysWhyNot) {
    SceneObject* dialog = scene.createObject("Dialog", canvasObject);
    UiButton* ok = button("Ok", {300, 600}, {100, 50}, dialog);
    UiButton* locked = button("Locked", {500, 600}, {100, 50}, dialog);
    locked->interactable = false;
    SceneObject* plain = widget("Plain", {700, 600}, {100, 50}, dialog);
    (void)plain;

    EXPECT_TRUE(ui.pressWidget(ok->object()).pressed);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    EXPECT_EQ(ui.pressWidget(play->object()).reason, "covered by Canvas/Overlay");
    EXPECT_EQ(ui.pressWidget(locked->object()).reason, "not pressable: Canvas/Dialog/Locked");
    EXPECT_EQ(ui.pressWidget(*icon).pressed, true) << "a child presses its parent's button";
    dialog->setActive(false);
    EXPECT_EQ(ui.pressWidget(ok->object()).reason, "hidden: Canvas/Dialog is inactive");
    dialog->setActive(true);
    ok->object().getComponent<UiRect>()->setScale({0, 1});
    EXPECT_EQ(ui.pressWidget(ok->object()).reason, "hidden: Canvas/Dialog/Ok has no size or a zero scale");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Play"}));
}

TEST_F(HitTest, KeyboardFindsTheTopMostButtonWithATag) {
    SceneObject* lower = scene.createObject("Lower", canvasObject);
    SceneObject* upper = scene.createObject("Upper", canvasObject);
    UiButton* lowerOk = button("Ok", {300, 300}, {100, 50}, lower);
    UiButton* upperOk = button("Ok", {300, 300}, {100, 50}, upper);
    lowerOk->object().setTag("Confirm");
    upperOk->object().setTag("Confirm");
    EXPECT_EQ(ui.topButtonWithTag("Confirm"), upperOk);
    upper->setActive(false);
    EXPECT_EQ(ui.topButtonWithTag("Confirm"), lowerOk);
    lower->setActive(false);
    EXPECT_EQ(ui.topButtonWithTag("Confirm"), nullptr);
}

TEST_F(HitTest, KeyboardKeysPressOnlyButtonsAPressCouldReach) {
    // The backdrop and the play button of the fixture are out of the way.
    backdrop->object().setActive(false);
    play->object().setActive(false);
    overlay->setActive(false);
    SceneObject* lower = scene.createObject("Lower", canvasObject);
    UiButton* lowerOk = button("LowerOk", {300, 300}, {100, 50}, lower);
    UiButton* lowerBack = button("LowerBack", {500, 300}, {100, 50}, lower);
    lowerOk->keys = {"confirm"};
    lowerBack->keys = {"back"};
    SceneObject* upper = scene.createObject("Upper", canvasObject);
    widget("Shade", {640, 360}, {1280, 720}, upper);
    UiButton* upperResume = button("Resume", {900, 300}, {100, 50}, upper);
    upperResume->keys = {"confirm", "back"};

    EXPECT_EQ(ui.topButtonForKey("confirm"), upperResume);
    EXPECT_EQ(ui.topButtonForKey("back"), upperResume) << "one button may answer two keys";
    EXPECT_EQ(ui.topButtonForKey("help"), nullptr);
    upperResume->object().setActive(false);
    EXPECT_EQ(ui.topButtonForKey("confirm"), nullptr) << "the buttons under the shade cannot be reached";
    upper->setActive(false);
    EXPECT_EQ(ui.topButtonForKey("confirm"), lowerOk);
    EXPECT_EQ(ui.topButtonForKey("back"), lowerBack);
    EXPECT_EQ(ui.topButtonWithTag("confirm"), nullptr) << "keys are not tags";
}

}  // namespace
}  // namespace uitest
