// The scene tools and frame-rate meters: the meters' arithmetic and labels, the collider passes,
// and the walker list of direct children only.
#include <gtest/gtest.h>

#include "ambient/fps3.h"
#include "ambient/show_fps1.h"
#include "ambient/traverse_all.h"
#include "ambient/update_saving.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_text.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"
#include "support/frames.h"

using namespace platform;

TEST(ShowFps1, SteadyRatesAndTheirShownNumbers) {
    struct Case {
        float fps;
        int shown;
    };
    // The shown number is not always the rate: below 25 it reads about 10 higher, so 20 shows 30
    // and 24.5 shows 35, while 25 and 60 show as they are. The cases 24.5 and 25 hold both sides
    // of that border.
    for (Case c : {Case{20, 30}, Case{24.5f, 35}, Case{25, 25}, Case{60, 60}}) {
        showFPS1 meter;
        int shown = 0;
        // The reading is smoothed over frames, so only the last of 400 steps is compared, long
        // after the start has faded out.
        for (int i = 0; i < 400; ++i) shown = meter.step(1.0f / c.fps);
        EXPECT_EQ(shown, c.shown) << c.fps << " frames a second";
    }
}

TEST(ShowFps1, StartsHighAndSettlesWithinAFewDozenFrames) {
    showFPS1 meter;
    int first = meter.step(1.0f / 60.0f);
    // Ten times the true rate fits a smoothing that takes in a tenth of the first frame time: 1 /
    // (0.1 / 60) = 600.
    EXPECT_NEAR(first, 600, 1) << "the smoothing starts from 0";
    int shown = first;
    // With that weight about 0.2% of the error is left after 61 steps, well within the limit of
    // 62.
    for (int i = 0; i < 60; ++i) shown = meter.step(1.0f / 60.0f);
    EXPECT_LT(shown, 62);
}

TEST(ShowFps1, APausedClockHoldsTheLastReading) {
    Engine engine;
    // The counter is a label: widgets only.
    installUi(engine);
    SceneObject* o = engine.scenes().createEmpty("Meters").createObject("Meter");
    auto* text = o->addComponent<UiText>();
    auto* meter = o->addComponent<showFPS1>();
    meter->fpsText = text;
    // The label has to settle first, because the high readings at the start would otherwise be
    // what the pause holds.
    runFrames(engine, 200);
    ASSERT_EQ(text->text, "60");
    engine.clock().setTimeScale(0.0);
    // Each paused frame is checked, so a label that flickers for a single frame fails too.
    for (int i = 0; i < 600; ++i) {
        engine.frame(1.0 / 60.0);
        ASSERT_EQ(text->text, "60") << "paused frame " << i;
    }
    engine.clock().setTimeScale(1.0);
    // Five frames are deliberately few: a meter that had started its smoothing afresh would still
    // read far above 60 here.
    runFrames(engine, 5);
    EXPECT_EQ(text->text, "60") << "time running again goes on from the held reading";
}

// 59.5 and 58.5 both go to the even neighbour, 60 and 58. Rounding halves up would turn the second
// into 59.
TEST(Fps3, LabelsRoundHalvesToEven) {
    EXPECT_EQ(fps3::labelFor(59.5f), "FPS :60");
    EXPECT_EQ(fps3::labelFor(58.5f), "FPS :58");
    EXPECT_EQ(fps3::labelFor(30.2f), "FPS :30");
}

TEST(Fps3, ShowsPauseUnlessTheClockRunsAtNormalSpeed) {
    Engine engine;
    // The counter is a label: widgets only.
    installUi(engine);
    SceneObject* o = engine.scenes().createEmpty("Meters").createObject("Meter");
    auto* meter = o->addComponent<fps3>();
    runFrames(engine, 60);
    EXPECT_EQ(meter->label, "FPS :60");
    // One scale is slower and one faster than normal, so a check for a stopped or slowed clock
    // alone would not pass.
    for (double scale : {0.5, 10.0}) {
        engine.clock().setTimeScale(scale);
        // The label changes only when the meter takes a new sample, so the frames must run on
        // before it is read.
        runFrames(engine, 80);
        EXPECT_EQ(meter->label, "Pause") << "time scale " << scale;
    }
    engine.clock().setTimeScale(1.0);
    runFrames(engine, 80);
    EXPECT_EQ(meter->label, "FPS :60");
    ASSERT_FALSE(UiSystem::current()->guiDrawList().commands.empty()) << "drawn in the gui pass";
}

TEST(Fps3, SamplesAgainAfterBeingHiddenAndShown) {
    Engine engine;
    // The counter is a label: widgets only.
    installUi(engine);
    SceneObject* o = engine.scenes().createEmpty("Meters").createObject("Meter");
    auto* meter = o->addComponent<fps3>();
    runFrames(engine, 60);
    ASSERT_EQ(meter->label, "FPS :60");
    o->setActive(false);
    runFrames(engine, 10);
    o->setActive(true);
    // The rate differs from the one before hiding, so a label left over from then, 60, cannot pass
    // for a fresh sample.
    for (int i = 0; i < 40; ++i) engine.frame(1.0 / 30.0);
    EXPECT_EQ(meter->label, "FPS :30") << "the label follows the rate once shown again";
}

TEST(TraverseAll, TriggersWithoutBodiesOrCollidersForEveryMesh) {
    Engine engine;
    // Triggers are physics only.
    installPhysics(engine);
    Scene& scene = engine.scenes().createEmpty("Tools");
    SceneObject* root = scene.createObject("Root");
    // The root stays inactive while it is filled, because the tool does its pass on waking and
    // must find the crate with its collider and body in place.
    root->setActive(false);
    auto* tool = root->addComponent<traverseALL>();
    SceneObject* crate = scene.createObject("Crate", root);
    crate->addComponent<BoxCollider>();
    auto* body = crate->addComponent<Rigidbody>();
    root->setActive(true);  // wakes: the default pass
    EXPECT_TRUE(crate->getComponent<BoxCollider>()->isTrigger());
    // The body is switched off rather than removed: the pointer taken above is still used here.
    EXPECT_FALSE(body->enabled());
    EXPECT_EQ(tool->whatDoYouWantToDo, traverseALL::types_::def);

    SceneObject* yard = scene.createObject("Yard");
    yard->setActive(false);
    auto* meshes = yard->addComponent<traverseALL>();
    // The pass has to be chosen before the yard is activated, since the tool acts on its setting
    // once it wakes.
    meshes->whatDoYouWantToDo = traverseALL::types_::setColliders;
    SceneObject* box = scene.createObject("Box", yard);
    box->addComponent<MeshRenderer>();
    SceneObject* walled = scene.createObject("Walled", yard);
    walled->addComponent<MeshRenderer>();
    // A box collider is enough for the pass to leave this mesh alone; it does not ask for a mesh
    // collider in particular.
    walled->addComponent<BoxCollider>();
    yard->setActive(true);
    {
        LogCapture log;
        engine.frame(1.0 / 60.0);
        EXPECT_TRUE(log.contains("1"));
    }
    // Only Box lacked a collider, so the count is of colliders added, not of the two meshes
    // visited.
    EXPECT_EQ(meshes->lastCount(), 1);
    ASSERT_NE(box->getComponent<MeshCollider>(), nullptr);
    EXPECT_FALSE(box->getComponent<MeshCollider>()->triangles().empty());
    EXPECT_EQ(walled->getComponent<MeshCollider>(), nullptr);

    // A second pass finds every mesh with its collider: it counts 0 and adds nothing.
    SceneObject* again = scene.createObject("Again");
    again->setActive(false);
    auto* second = again->addComponent<traverseALL>();
    second->whatDoYouWantToDo = traverseALL::types_::setColliders;
    // The yard moves under an inactive parent, so the second tool wakes with both meshes already
    // below it.
    yard->setParent(again);
    again->setActive(true);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(second->lastCount(), 0);
    EXPECT_EQ(box->getComponents<MeshCollider>().size(), 1u);
}

TEST(UpdateSaving, ListsTheWalkersAmongDirectChildrenHalfASecondIn) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Crowd");
    SceneObject* crowd = scene.createObject("Crowd");
    auto* saver = crowd->addComponent<updateSaving>();
    for (const char* name : {"A", "Prop", "B"}) {
        SceneObject* child = scene.createObject(name, crowd);
        // Deactivated before the walker component is added, so the component never runs on an
        // active object.
        child->setActive(false);  // the walkers stand still for this test
        if (std::string(name) != "Prop") child->addComponent<EnvironmentCharactersBehaviourScript>();
    }
    SceneObject* group = scene.createObject("Group", crowd);
    // This walker sits one level further down, under a group that is itself a direct child but no
    // walker.
    SceneObject* deep = scene.createObject("Deep", group);
    deep->setActive(false);
    deep->addComponent<EnvironmentCharactersBehaviourScript>();
    // At 60 frames a second, 20 frames are a third of a second and 40 are two thirds, so the half
    // second falls between the two checks.
    runFrames(engine, 20);
    EXPECT_FALSE(saver->start);
    runFrames(engine, 20);
    ASSERT_TRUE(saver->start);
    ASSERT_EQ(saver->people.size(), 2u) << "deeper walkers are not collected";
    EXPECT_EQ(&saver->people[0]->object(), crowd->child(0));
    // Prop is child 1 and is skipped, so the second person is child 2: the list keeps the
    // children's order.
    EXPECT_EQ(&saver->people[1]->object(), crowd->child(2));
    int counted = saver->count;
    engine.frame(1.0 / 60.0);
    // Once the list is made, the count goes up by one a frame.
    EXPECT_EQ(saver->count, counted + 1);
}

// Where the shipped scenes put the tools: the walkers' holders keep their lists, the Sandbox's
// ground checks that every mesh can be stood on, the Rig yard logs what it holds.
TEST(SceneTools, TheShippedScenesUseThem) {
    // A null holder or yard means that the scene has no such tool to check, and its part of the
    // loop is skipped. The pass is then not read either.
    struct Case {
        const char* scene;
        const char* holder;  // the object with updateSaving
        const char* yard;    // the object with traverseALL
        traverseALL::types_ pass;
    };
    for (Case c : {Case{"Sandbox", "Walkers", "Geometry", traverseALL::types_::setColliders},
                   Case{"Rig", nullptr, "Geometry", traverseALL::types_::testTraverser},
                   Case{"WorldTour", "World/Crowd/Walkers", nullptr, {}}}) {
        SCOPED_TRACE(c.scene);
        // Each scene gets its own folder and engine, so nothing carries over from the scene
        // before.
        TempFolder temp;
        Engine engine;
        setUpHeadlessGameWithDataFolder(engine, temp);
        LogCapture log;
        ASSERT_TRUE(engine.scenes().loadNow(c.scene));
        // 40 frames take the scene past the half second after which the walker list is made.
        runFrames(engine, 40);
        if (c.holder) {
            SceneObject* holder = engine.scenes().find(c.holder);
            ASSERT_TRUE(holder);
            auto* saver = holder->getComponent<updateSaving>();
            ASSERT_TRUE(saver) << c.holder << " keeps no list";
            // Counted here from the direct children, independently of the tool, so that its list
            // is compared with the scene itself.
            int walkers = 0;
            for (int i = 0; i < holder->childCount(); ++i)
                walkers += holder->child(i)->getComponent<EnvironmentCharactersBehaviourScript>() != nullptr;
            // Two empty lists would also be equal, hence a minimum.
            EXPECT_GT(walkers, 10);
            EXPECT_TRUE(saver->start);
            EXPECT_EQ(int(saver->people.size()), walkers);
        }
        if (c.yard) {
            SceneObject* yard = engine.scenes().find(c.yard);
            ASSERT_TRUE(yard);
            auto* tool = yard->getComponent<traverseALL>();
            ASSERT_TRUE(tool);
            EXPECT_EQ(tool->whatDoYouWantToDo, c.pass);
            if (c.pass == traverseALL::types_::setColliders)
                EXPECT_EQ(tool->lastCount(), 0) << "a piece of the ground was built without a collider";
            else EXPECT_TRUE(log.contains(std::to_string(yard->childCount()))) << "the counts are logged";
        }
        EXPECT_EQ(log.errorCount(), 0);
    }
}
