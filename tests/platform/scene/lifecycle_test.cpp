// Lifecycle order of components, recorded by a component that writes down every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

// Recorder components append strings such as "a.wake" to this shared log, and most tests drive an
// Engine in steps of 1/60 s and compare the log, order included, with an exact list. The log and
// the label of the next Recorder are globals, so each outlives the test that filled it. Requests
// such as destroy and load are checked twice: still pending right after the call, and carried out
// once a frame has run. The last tests use the same engine for async loading, object paths, parent
// poses and waking a freshly built scene.
std::vector<std::string> calls;
std::string nextLabel = "r";  // components wake inside addComponent: the label must come first

class Recorder : public Component {
    MALLDAY_COMPONENT(Recorder)
public:
    // Read once, when the component is constructed, so a later change of nextLabel does not rename
    // recorders that already exist.
    std::string label = nextLabel;
    void onWake() override { calls.push_back(label + ".wake"); }
    void onEnable() override { calls.push_back(label + ".enable"); }
    void onDisable() override { calls.push_back(label + ".disable"); }
    void onFirstFrame() override { calls.push_back(label + ".first"); }
    void onFrame() override { calls.push_back(label + ".frame"); }
    void onAfterFrame() override { calls.push_back(label + ".after"); }
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

// Sets the global before adding, so the wake and enable calls made inside addComponent already
// carry the right name. The label stays in nextLabel afterwards and would also name a Recorder
// added without this helper.
Recorder* addRecorder(SceneObject* object, std::string label) {
    nextLabel = std::move(label);
    return object->addComponent<Recorder>();
}

class Activator : public Component {
    MALLDAY_COMPONENT(Activator)
public:
    // Must be set before the first frame, because onFrame uses it without a null check.
    SceneObject* target = nullptr;
    // Repeats in each frame; on a target that is already active this logs no further wake or
    // enable.
    void onFrame() override { target->setActive(true); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void step() { engine.frame(1.0 / 60.0); }
    Engine engine;
};

TEST_F(LifecycleTest, FullOrderOfOneComponent) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* o = scene.createObject("A");
    addRecorder(o, "a");
    // No frame has run yet: adding to an active object wakes and enables at once, while the
    // first-frame call waits for a step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.wake", "a.enable"}));
    step();
    step();
    o->setActive(false);
    o->setActive(true);
    // The object still takes part in the third step, so the log gains a.frame and a.after before
    // the a.disable and a.destroy of its removal.
    o->destroy();
    EXPECT_TRUE(engine.scenes().find("A")) << "destruction waits for the end of the frame";
    step();
    EXPECT_FALSE(engine.scenes().find("A"));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.wake", "a.enable", "a.first", "a.frame", "a.after", "a.frame", "a.after",
                                        "a.disable", "a.enable", "a.frame", "a.after", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ParentsWakeFirstAndChildrenLeaveFirst) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* parent = scene.createObject("P");
    // Switched off before the recorders are added, so that one setActive(true) later wakes the
    // whole tree in a single pass.
    parent->setActive(false);
    SceneObject* child1 = scene.createObject("C1", parent);
    SceneObject* child2 = scene.createObject("C2", parent);
    addRecorder(parent, "p");
    addRecorder(child1, "c1");
    addRecorder(child2, "c2");
    EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
    parent->setActive(true);
    parent->setActive(false);
    // Each object is woken and enabled before its children, and siblings go in creation order;
    // switching off runs through the same order backwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.wake", "p.enable", "c1.wake", "c1.enable", "c2.wake", "c2.enable",
                                               "c2.disable", "c1.disable", "p.disable"}));
    calls.clear();
    // The tree is already inactive, so its removal logs no second disable, only the destroy calls,
    // again from the last child up to the parent.
    parent->destroy();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c2.destroy", "c1.destroy", "p.destroy"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringAFrameStartsInTheNext) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* late = scene.createObject("Late");
    late->setActive(false);
    addRecorder(late, "late");
    // Late is switched on from inside the frame phase. It wakes and is enabled in that frame, but
    // its first, frame and after calls all wait for the next step, although the after-frame phase
    // was still to come.
    scene.createObject("Driver")->addComponent<Activator>()->target = late;
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.wake", "late.enable"}));
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.wake", "late.enable", "late.first", "late.frame", "late.after"}));
}

// Switches a component off and on again and turns another object off, once, in its frame.
class Shuffler : public Component {
    MALLDAY_COMPONENT(Shuffler)
public:
    Component* restart = nullptr;
    SceneObject* hide = nullptr;
    void onFrame() override {
        // restart doubles as the once-only flag: null until a test sets it and null again after
        // one run. hide has to be set along with it.
        if (!restart) return;
        restart->setEnabled(false);
        restart->setEnabled(true);
        hide->setActive(false);
        restart = nullptr;
    }
};

TEST_F(LifecycleTest, ComponentsSwitchedDuringAFrameMissOnlyWhatTheyJoinedLate) {
    Scene& scene = engine.scenes().createEmpty("Test");
    // Created first, so its onFrame runs while A to D are still waiting for theirs.
    Shuffler* shuffler = scene.createObject("Shuffler")->addComponent<Shuffler>();
    addRecorder(scene.createObject("A"), "a");
    Recorder* b = addRecorder(scene.createObject("B"), "b");
    SceneObject* c = scene.createObject("C");
    addRecorder(c, "c");
    addRecorder(scene.createObject("D"), "d");
    // Gets the recorders past their first-frame calls, which would otherwise mix into the lists
    // below.
    step();
    step();
    calls.clear();
    shuffler->restart = b;
    shuffler->hide = c;
    step();
    // b went off and on inside the frame phase: it rejoins behind the others, misses this
    // frame's callback but has its after-frame one; c is gone from the moment it went off.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.disable", "b.enable", "c.disable", "a.frame", "d.frame", "a.after",
                                               "d.after", "b.after"}));
    calls.clear();
    step();
    step();
    // The new place is lasting: b stays behind d in both phases of both frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.frame", "d.frame", "b.frame", "a.after", "d.after", "b.after",
                                               "a.frame", "d.frame", "b.frame", "a.after", "d.after", "b.after"}));
    calls.clear();
    // c has had its first frame before, so it logs only c.enable and joins behind b. Switched on
    // between frames, it misses nothing of the next one.
    c->setActive(true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.enable", "a.frame", "d.frame", "b.frame", "c.frame", "a.after",
                                               "d.after", "b.after", "c.after"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabled) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* o = scene.createObject("A");
    o->setActive(false);
    Recorder* r = addRecorder(o, "a");
    // Switched off before the object becomes active: activation then wakes the component but holds
    // back enable and the frame calls. Enabling it later brings enable and first, without a second
    // wake.
    r->setEnabled(false);
    o->setActive(true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.wake"}));
    r->setEnabled(true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.wake", "a.enable", "a.first", "a.frame", "a.after"}));
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoDestroy) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* o = scene.createObject("A");
    o->setActive(false);
    addRecorder(o, "a");
    // The object was never active, so its recorder never woke, and destroy is called only on
    // components that did.
    o->destroy();
    step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, HandlesTurnEmptyAfterDestruction) {
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* o = scene.createObject("A");
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(addRecorder(o, "a"));
    o->destroy();
    // Destruction is still pending, so both handles resolve; the step then empties the component's
    // handle together with its object's.
    EXPECT_TRUE(objectRef && componentRef);
    step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(LifecycleTest, SceneLoadEndsOldComponentsAndKeepsSurvivors) {
    // Returning false tells the engine that the scene cannot be built. The root is named after the
    // scene, "One" giving "OneRoot", so lookups show which load an object came from.
    engine.scenes().setBuilder([](std::string_view name, Scene& scene) {
        if (name == "Broken") return false;
        scene.createObject(std::string(name) + "Root");
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("One"));
    SceneObject* keeper = engine.scenes().find("OneRoot");
    addRecorder(keeper, "keeper");
    SceneObject* doomed = engine.scenes().active()->createObject("Doomed");
    addRecorder(doomed, "doomed");
    keeper->surviveLoads();
    // Drops the wake and enable entries of the two recorders, so the list begins with the frame
    // that carries out the load.
    calls.clear();

    engine.scenes().load("Two");
    EXPECT_TRUE(engine.scenes().find("Doomed")) << "a load waits for the end of the frame";
    step();
    EXPECT_EQ(engine.scenes().active()->name(), "Two");
    EXPECT_TRUE(engine.scenes().find("OneRoot"));
    EXPECT_TRUE(engine.scenes().find("TwoRoot"));
    EXPECT_FALSE(engine.scenes().find("Doomed"));
    // Both recorders get their full frame before the old scene ends. Only doomed is then disabled
    // and destroyed; keeper changes scene without a call.
    EXPECT_EQ(calls, (std::vector<std::string>{"keeper.first", "doomed.first", "keeper.frame", "doomed.frame",
                                               "keeper.after", "doomed.after", "doomed.disable", "doomed.destroy"}));

    LogCapture log;
    engine.scenes().load("Broken");
    step();
    EXPECT_EQ(engine.scenes().active()->name(), "Two") << "a scene that cannot be built leaves the old one";
    EXPECT_TRUE(log.contains("Broken"));
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndReplacesWhenDone) {
    engine.scenes().setBuilder([](std::string_view name, Scene& scene) {
        scene.createObject(std::string(name) + "Root");
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("Menus"));
    auto load = engine.scenes().loadAsync("Gameplay");
    int frames = 0;
    float lastProgress = 0;
    // The cap of 10 frames keeps a load that never finishes from hanging the test; the check of
    // done below then fails instead.
    while (!load->done && frames < 10) {
        EXPECT_EQ(engine.scenes().active()->name(), "Menus");
        step();
        EXPECT_GE(load->progress, lastProgress);
        lastProgress = load->progress;
        ++frames;
    }
    EXPECT_TRUE(load->done);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine.scenes().active()->name(), "Gameplay");
}

TEST(SceneObjectTest, PathsChildrenAndWorldPose) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* root = scene.createObject("Root");
    SceneObject* body = scene.createObject("Body", root);
    SceneObject* head = scene.createObject("Head", body);
    EXPECT_EQ(root->find("Body/Head"), head);
    EXPECT_EQ(root->find("Body/Nose"), nullptr);
    EXPECT_EQ(engine.scenes().find("Root/Body/Head"), head);
    EXPECT_EQ(head->path(), "Root/Body/Head");
    EXPECT_EQ(root->child(0), body);
    EXPECT_EQ(root->child(1), nullptr);

    // A turn of 90 degrees about y takes the body's local (0, 0, 1) to (1, 0, 0), so its world
    // position is (10 + 1, 0, 0).
    root->transform().setLocalPosition({10, 0, 0});
    root->transform().setLocalEulerDegrees({0, 90, 0});
    body->transform().setLocalPosition({0, 0, 1});
    glm::vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // Re-parenting keeps the world pose.
    body->setParent(nullptr);
    EXPECT_NEAR(body->transform().position().x, 11.0f, 1e-4f);
    // Body is a root now, so the path starts with it, and Head has moved along with its parent.
    EXPECT_EQ(engine.scenes().find("Body/Head"), head);

    LogCapture log;
    // A refused layer leaves the old one, 0, in place and logs one error.
    head->setLayer(40);
    EXPECT_EQ(head->layer(), 0);
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace

namespace {

// Calls surviveLoads from inside onWake, that is, while the newly built scene is still waking its
// roots.
class Survivor : public platform::Component {
    MALLDAY_COMPONENT(Survivor)
public:
    void onWake() override { object().surviveLoads(); }
};

TEST(SceneGoLiveTest, RootsThatMoveAwayWhileWakingDoNotHideTheOthers) {
    platform::Engine engine;
    engine.scenes().setBuilder([](std::string_view, platform::Scene& scene) {
        // Keeper has to come before Next: the test is whether Next is still reached after the root
        // ahead of it has left.
        scene.createObject("Keeper")->addComponent<Survivor>();
        scene.createObject("Next")->addComponent<Recorder>();
        return true;
    });
    // This test has no fixture to clear the log, and the builder adds its Recorder without
    // addRecorder, so both globals are set by hand before loadNow wakes the scene.
    calls.clear();
    nextLabel = "next";
    ASSERT_TRUE(engine.scenes().loadNow("One"));
    EXPECT_EQ(calls, (std::vector<std::string>{"next.wake", "next.enable"}));
    EXPECT_TRUE(engine.scenes().find("Keeper")->activeInHierarchy());
}

}  // namespace
