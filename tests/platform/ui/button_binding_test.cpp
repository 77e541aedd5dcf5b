// Click bindings from scene data: each argument kind, bad bindings, and the C++ listeners after them.
#include "ui_fixture.h"

namespace uitest {
namespace {

// Records each call it receives as text, so a click can be checked by what arrived and in which
// order. The fixture puts the receiver on "Manager" and a button at the point where the tests
// click. Bindings reach the button either through addClickBinding or through the parallel lists a
// scene would fill. A click runs the bindings in order, looking up target, component and operation
// by name, and then the C++ listeners, which appear in clicks.
class Receiver final : public Component {
    MALLDAY_COMPONENT(Receiver)
public:
    std::vector<std::string> calls;
    void describe(Describer& d) override {
        d.operation("Ping", [this] { calls.push_back("Ping"); });
        d.operation("Level", [this](int i) { calls.push_back("Level " + std::to_string(i)); });
        d.operation("Volume", [this](float f) { calls.push_back("Volume " + std::to_string(int(f * 100))); });
        d.operation("Mute", [this](bool b) { calls.push_back(std::string("Mute ") + (b ? "on" : "off")); });
        d.operation("Say", [this](std::string s) { calls.push_back("Say " + s); });
        d.operation("Pick",
                    [this](SceneObject* o) { calls.push_back("Pick " + (o ? o->name() : std::string("none"))); });
    }
};

class Bindings : public UiFixture {
protected:
    // The base SetUp runs first, before the scene is given its objects and the button.
    void SetUp() override {
        UiFixture::SetUp();
        manager = scene.createObject("Manager");
        receiver = manager->addComponent<Receiver>();
        start = button("Start", {640, 360}, {200, 100});
    }
    // Leaves the argument kind at its default, which suits "Ping"; tests that pass a value set the
    // kind and the matching field themselves.
    ClickBinding call(std::string operation) {
        ClickBinding b;
        b.target = manager;
        b.component = "Receiver";
        b.operation = std::move(operation);
        return b;
    }
    SceneObject* manager = nullptr;
    Receiver* receiver = nullptr;
    UiButton* start = nullptr;
};

TEST_F(Bindings, EachArgumentKindReachesTheOperation) {
    ClickBinding none = call("Ping");
    ClickBinding level = call("Level");
    level.argument = ClickArgument::Int;
    level.intValue = 4;
    ClickBinding volume = call("Volume");
    volume.argument = ClickArgument::Float;
    volume.floatValue = 0.5f;
    ClickBinding mute = call("Mute");
    mute.argument = ClickArgument::Bool;
    // A bool travels in intValue, with 1 read as true.
    mute.intValue = 1;
    ClickBinding say = call("Say");
    say.argument = ClickArgument::String;
    say.stringValue = "hello";
    ClickBinding pick = call("Pick");
    pick.argument = ClickArgument::Object;
    pick.objectValue = &start->object();  // the usual case: the button passes itself
    for (const ClickBinding& b : {none, level, volume, mute, say, pick}) start->addClickBinding(b);

    clickAt({640, 360});
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Ping", "Level 4", "Volume 50", "Mute on", "Say hello", "Pick Start"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"}) << "C++ listeners run after the bindings";
}

TEST_F(Bindings, SceneFieldsMakeBindingsAndShortListsReadAsDefaults) {
    // As a scene file would write them: three bindings, argument lists shorter than the bindings.
    ASSERT_TRUE(writeObjectList(*start, "clickTargets", {manager, manager, manager}));
    ASSERT_TRUE(writeField(*start, "clickComponents", std::vector<std::string>{"Receiver", "Receiver", "Receiver"}));
    ASSERT_TRUE(writeField(*start, "clickOperations", std::vector<std::string>{"Pick", "Level", "Level"}));
    ASSERT_TRUE(writeField(*start, "clickArguments", std::vector<std::string>{"object", "int", "int"}));
    // One object for three bindings: the first uses it, and the other two take ints and do not
    // need it.
    ASSERT_TRUE(writeObjectList(*start, "clickObjects", {&start->object()}));
    // Entries pair up by index: the second binding gets 7, and the third has no entry and gets 0.
    ASSERT_TRUE(writeField(*start, "clickInts", std::vector<int>{0, 7}));
    EXPECT_EQ(start->clickBindingCount(), 3);
    clickAt({640, 360});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick Start", "Level 7", "Level 0"}));
}

TEST_F(Bindings, BrokenBindingsAreLoggedAndTheRestStillRun) {
    ClickBinding noTarget = call("Ping");
    // The other fields stay valid, so the missing target is the one reason for this binding to
    // fail.
    noTarget.target.reset();
    ClickBinding wrongComponent = call("Ping");
    wrongComponent.component = "Nothing";
    ClickBinding wrongOperation = call("Missing");
    ClickBinding wrongArgument = call("Level");
    wrongArgument.argument = ClickArgument::String;
    wrongArgument.stringValue = "four";
    for (const ClickBinding& b : {noTarget, wrongComponent, wrongOperation, wrongArgument, call("Ping")})
        start->addClickBinding(b);
    // Rewrites the argument kinds of the five bindings by index. The fourth keeps "string", so
    // "four" meets an operation that takes an int; the last gets an unknown kind, which is logged.
    ASSERT_TRUE(writeField(*start, "clickArguments", std::vector<std::string>{"", "", "", "string", "number"}));

    LogCapture log;
    clickAt({640, 360});
    // The single "Ping" comes from the last binding, which still runs despite its unknown argument
    // kind; the four before it reach nothing.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Ping"});
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
    EXPECT_TRUE(log.contains("no target object"));
    EXPECT_TRUE(log.contains("has no Nothing"));
    EXPECT_TRUE(log.contains("no operation Receiver.Missing"));
    EXPECT_TRUE(log.contains("should be integer"));
    EXPECT_TRUE(log.contains("unknown argument kind 'number'"));
}

// A binding that replaces the scene at once takes the button with it; the click stops there.
class SceneSwapper final : public Component {
    MALLDAY_COMPONENT(SceneSwapper)
public:
    void describe(Describer& d) override {
        d.operation("Swap", [] { scenes().createEmpty("Next"); });
    }
};

TEST_F(Bindings, ButtonTornDownByItsOwnBindingStopsCleanly) {
    manager->addComponent<SceneSwapper>();
    ClickBinding swap = call("Swap");
    swap.component = "SceneSwapper";
    start->addClickBinding(swap);
    // Placed after the swap: by its turn, the button and its bindings are gone.
    start->addClickBinding(call("Ping"));
    clickAt({640, 360});
    // The receiver belonged to the replaced scene, so its calls are not read here; the new scene's
    // name and the silent C++ listeners show where the click stopped.
    EXPECT_EQ(engine.scenes().active()->name(), "Next");
    EXPECT_TRUE(clicks.empty());
    // One more step after the teardown, so anything still pointing at the old button would be used
    // within the test.
    step();
}

}  // namespace
}  // namespace uitest
