// Named clips on plain objects: pulse and spin, looping or once, and unknown names.
#include "platform/anim/anim_test_scene.h"

using namespace platform;
using animtest::AnimFixture;

TEST_F(AnimFixture, PulseSwellsAndReturnsAndSpinTurns) {
    SceneObject* icon = scene->createObject("Icon");
    icon->transform().setLocalScale(glm::vec3(2.0f));
    auto* player = icon->addComponent<ClipPlayer>();
    player->clips = {"IconAnim=pulse", "spin"};
    player->loop = false;
    ASSERT_TRUE(player->play("IconAnim"));
    step(30);  // half of the one-second cycle
    EXPECT_NEAR(icon->transform().localScale().x, 2.0f * 1.15f, 0.01f);
    step(31);
    EXPECT_FALSE(player->isPlaying()) << "one cycle without loop";
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 2.0f);

    player->loop = true;
    player->play("spin");
    step(15);  // a quarter turn about +Y
    EXPECT_NEAR(icon->transform().forward().x, 1.0f, 0.02f);
    step(60);
    EXPECT_TRUE(player->isPlaying("spin"));
    player->stop();
    EXPECT_NEAR(icon->transform().forward().z, 1.0f, 1e-4f) << "stopping puts the object back";

    // Paused game: scaled clips hold, unscaled ones go on.
    engine.clock().setTimeScale(0.0);
    player->play("IconAnim");
    step(30);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 2.0f);
    player->unscaledTime = true;
    step(30);
    EXPECT_GT(icon->transform().localScale().x, 2.1f);

    LogCapture log;
    EXPECT_FALSE(player->play("wobble"));
    EXPECT_FALSE(player->play("wobble"));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(player->isPlaying("IconAnim")) << "an unknown name leaves the current clip";
}
