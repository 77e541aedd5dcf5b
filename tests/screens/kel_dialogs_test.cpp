// The in-game dialogs report presses through their static events and decide nothing else.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "screens/kel_level_complete.h"
#include "screens/kel_pause.h"
#include "screens/kel_objective_control.h"
#include "state/kel_session_manager.h"

namespace {

using platform::UiButton;

// A listener with two handlers that write different prefixes, so one list shows who was called, in
// which order, and with which button's tag.
struct Heard {
    std::vector<std::string> calls;
    void first(UiButton& btn) { calls.push_back("first:" + btn.object().tag()); }
    void second(UiButton& btn) { calls.push_back("second:" + btn.object().tag()); }
    void ok() { calls.push_back("ok"); }
};

// Puts single dialogs into an otherwise empty scene with no HUD, so a press can only show up
// through the dialog's static event or on the dialog itself. dialogWithButton() wires a button by
// name as scene data does, and heard collects the calls.
class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The events are static while heard dies with the test, so a subscription kept here would
        // point at a destroyed listener.
        KelPause::OnBtnClicked.clear();
        KelLevelComplete::OnBtnClicked.clear();
        KelObjectiveControl::OnOKClicked.clear();
    }
    // A dialog object with one button wired to ButtonClick(itself), the way the scene wires it.
    template <class Dialog>
    UiButton* dialogWithButton(const char* tag) {
        platform::SceneObject* dialog = scene.createObject("Dialog");
        dialog->addComponent<Dialog>();
        platform::SceneObject* buttonObject = scene.createObject("Button", dialog);
        buttonObject->setTag(tag);
        auto* button = buttonObject->addComponent<UiButton>();
        // The binding names its target by object, type and method. Passing the button's object as
        // the argument is what lets the dialog hand the pressed button, and so its tag, to the
        // subscribers.
        button->addClickBinding({dialog, std::string(Dialog::TypeName), "ButtonClick", platform::ClickArgument::Object,
                                 0, 0, "", buttonObject});
        return button;
    }

    platform::Engine engine;
    // Initialized from engine, so it has to be declared after it.
    platform::Scene& scene = engine.scenes().createEmpty("Gameplay");
    Heard heard;
};

TEST_F(DialogsTest, APressReachesEverySubscriberInOrderWithItsButton) {
    UiButton* restart = dialogWithButton<KelPause>("0");
    restart->click();  // nobody listens yet: nothing happens
    KelPause::OnBtnClicked.subscribe(&heard, &Heard::first);
    KelPause::OnBtnClicked.subscribe(&heard, &Heard::second);
    restart->click();
    // The whole list is compared, so it also shows that the click made before anyone listened was
    // not kept and delivered late.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"first:0", "second:0"}));
}

TEST_F(DialogsTest, EachDialogClassHasItsOwnEvent) {
    UiButton* next = dialogWithButton<KelLevelComplete>("2");
    // Only the pause event is listened to at first. If the dialog classes shared one event, the
    // Next press would be heard here as "first:2".
    KelPause::OnBtnClicked.subscribe(&heard, &Heard::first);
    next->click();
    EXPECT_TRUE(heard.calls.empty());
    KelLevelComplete::OnBtnClicked.subscribe(&heard, &Heard::second);
    next->click();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"second:2"}));
}

TEST_F(DialogsTest, LevelStartOkReportsAndReminderOkResumesPlay) {
    platform::SceneObject* start = scene.createObject("Objective");
    auto* startControl = start->addComponent<KelObjectiveControl>();
    platform::SceneObject* reminder = scene.createObject("Reminder");
    auto* reminderControl = reminder->addComponent<KelObjectiveControl>();
    KelObjectiveControl::OnOKClicked.subscribe(&heard, &Heard::ok);

    // The clock starts at 0 so the two buttons can be told apart: the level-start OK must leave it
    // there and the reminder must set it to 1.
    engine.clock().setTimeScale(0);
    startControl->OKButtonClick(0);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"ok"});
    EXPECT_EQ(engine.clock().timeScale(), 0.0) << "starting play is the subscriber's business";
    EXPECT_TRUE(start->activeSelf());

    // The argument picks the behaviour: 0 reports to the subscribers and changes nothing itself, 1
    // resumes the clock and hides its own dialog without a report.
    reminderControl->OKButtonClick(1);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"ok"}) << "the reminder never reports";
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
    EXPECT_FALSE(reminder->activeSelf());
    // The reminder hides only the object it sits on, not the other dialog of the same class.
    EXPECT_TRUE(start->activeSelf());
}

TEST_F(DialogsTest, ObjectiveTextIsTheSelectedLevelsOnItsFirstFrame) {
    KelSessionManager::_selectedLvl = 4;
    platform::SceneObject* dialog = scene.createObject("Objective");
    auto* text = scene.createObject("Text", dialog)->addComponent<platform::UiText>();
    dialog->addComponent<KelObjectiveControl>()->_objectiveTxt = text;
    // Nothing but the text field is wired and a single frame is run, so the dialog fills its text
    // without help from the HUD.
    engine.frame(1.0 / 60);
    EXPECT_EQ(text->text, "Now drive back to your home.");
    // TearDown here does not touch the selected level, so the test puts it back itself.
    KelSessionManager::_selectedLvl = 0;
}

}  // namespace
