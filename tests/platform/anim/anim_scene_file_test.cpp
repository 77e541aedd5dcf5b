// A scene file that gives an animator its states and transitions, and a figure its bones.
#include "platform/anim/anim_test_scene.h"
#include "platform/io/io.h"

using namespace platform;
using animtest::AnimFixture;

// Loads a level from inline JSON through the scene builder, then steps it to see that the text
// alone set up an animator, its transition, a bone and a clip player. The builder must be set
// before the load, which calls it.
TEST_F(AnimFixture, SceneFilesConfigureAnimators) {
    registerAnimComponents(componentTypes());
    engine.scenes().setBuilder([](std::string_view, Scene& s) {
        return buildSceneFromText(R"({ "objects": [
          { "name": "Walker", "components": [ { "type": "Animator", "entryState": "Move",
              "states": ["Move=locomotion@Speed"], "transitions": ["* -> accident when Hit fade 0"] } ],
            "children": [ { "name": "Hips", "position": [0, 1, 0],
                            "components": [ { "type": "FigureBone", "size": [0.3, 0.2, 0.2] } ] } ] },
          { "name": "Icon", "components": [ { "type": "ClipPlayer", "clips": ["IconAnim=pulse"],
                                               "playOnEnable": "IconAnim" } ] }
        ] })",
                                  "anim.json", s, {});
    });
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    auto* a = engine.scenes().find("Walker")->getComponent<Animator>();
    // Nothing here builds a humanoid, so the hips can only come from the FigureBone child.
    ASSERT_TRUE(a && a->bone(HumanBone::Hips));
    EXPECT_EQ(a->currentState(), "Move");
    a->setFloat("Speed", 1.0f);
    step(20);
    EXPECT_GT(a->stateTime(), 0.0f);
    // The transition reads Hit on the next step, not inside this call.
    ASSERT_TRUE(a->callOperation("SetBool", {Value(std::string("Hit")), Value(true)}));
    step();
    EXPECT_EQ(a->currentState(), "accident");
    // 90 frames are 1.5 s, in which the hips sink from y = 1 to below 0.3.
    step(90);
    EXPECT_LT(a->bone(HumanBone::Hips)->transform().position().y, 0.3f) << "fallen over";
    EXPECT_TRUE(engine.scenes().find("Icon")->getComponent<ClipPlayer>()->isPlaying("IconAnim"));
}
