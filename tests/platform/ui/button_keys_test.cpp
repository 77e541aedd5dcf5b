// Bound keys clicking the marked button of the dialog on top, once per press.
#include <gtest/gtest.h>

#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class ButtonKeysTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        keys.bind(Key::Return, "confirm");
        keys.bind(Key::Escape, "back");
        // A menu with a confirm button under a pause dialog whose resume answers both keys and
        // closes the dialog.
        menuOk = button("MenuOk", {300, 300}, {100, 60});
        menuOk->keys = {"confirm"};
        dialog = scene.createObject("Pause", canvasObject);
        widget("Shade", {640, 360}, {1280, 720}, dialog);
        UiButton* resume = button("Resume", {640, 300}, {100, 60}, dialog);
        resume->keys = {"confirm", "back"};
        resume->onClick.subscribe(this, [this](UiButton&) { dialog->setActive(false); });
    }
    void tap(Key key) {
        input->feedKey(key, true);
        input->feedKey(key, false);
        step();
    }

    // Keys against the scenes' buttons: no widgets system, since nothing here is pointed at.
    InstalledSystems systems = installSystems(engine, {.facilities = Facility::Input | Facility::ButtonKeys});
    InputSystem* input = systems.input;
    ButtonKeys& keys = *systems.buttonKeys;
    UiButton* menuOk = nullptr;
    SceneObject* dialog = nullptr;
};

TEST_F(ButtonKeysTest, EnterAndEscClickTheTopDialogsMarkedButtonOncePerPress) {
    input->feedKey(Key::Return, true);
    step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Resume"}) << "the dialog on top answers, not the menu under it";
    step(0.5);
    EXPECT_EQ(clicks.size(), 1u) << "a held key clicks once";
    input->feedKey(Key::Return, false);
    step();
    tap(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Resume", "MenuOk"})) << "with the dialog gone the menu answers";

    tap(Key::Escape);
    EXPECT_EQ(clicks.size(), 2u) << "nothing on screen answers back";
    dialog->setActive(true);
    tap(Key::Escape);
    EXPECT_EQ(clicks.back(), "Resume");
    menuOk->interactable = false;
    tap(Key::Return);
    tap(Key::Space);
    EXPECT_EQ(clicks.size(), 3u) << "a button that is not pressable, or an unbound key, clicks nothing";
}

TEST_F(ButtonKeysTest, AKeyForSeveralActionsTriesThemInTheOrderBound) {
    dialog->setActive(false);
    keys.bind(Key::Return, "back");  // "confirm" first, then "back"
    keys.bind(Key::Return, "back");  // again: no second binding
    EXPECT_EQ(keys.actionsFor(Key::Return), (std::vector<std::string>{"confirm", "back"}));
    menuOk->object().setActive(false);
    dialog->setActive(true);
    dialog->getComponentInChildren<UiButton>()->keys = {"back"};
    tap(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Resume"}) << "no confirm button is shown: back answers";
    keys.unbind(Key::Return);
    dialog->setActive(true);
    tap(Key::Return);
    EXPECT_EQ(clicks.size(), 1u);
    LogCapture log;
    keys.bind(Key::Unknown, "confirm");
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
}  // namespace uitest
