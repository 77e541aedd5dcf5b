// Position and rotation tweens: start on enable, reach their end, loop, follow objects, on widgets.
#include "ui_fixture.h"

namespace uitest {
namespace {

using Tweens = UiFixture;

// Compares each axis within 0.001, as tween positions come from float arithmetic. A failure is
// reported at these lines, not at the caller's.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(Tweens, PositionTweenWaitsItsDelayThenReachesTheEnd) {
    SceneObject* item = scene.createObject("Item");
    // Adding the tween to an inactive object lets its fields be set before it is enabled; enabling
    // is what places the item at its start.
    item->setActive(false);
    auto* tween = item->addComponent<PositionTween>();
    tween->from = {0, 0, 0};
    tween->to = {10, 0, 0};
    tween->delay = 0.5f;
    tween->easing = Easing::EaseInOut;
    item->setActive(true);
    expectNear(item->transform().localPosition(), {0, 0, 0});

    step();  // its first frame comes in the next frame
    for (int i = 0; i < 20; ++i) step(0.02);
    expectNear(item->transform().localPosition(), {0, 0, 0});  // still waiting: 0.4 s of 0.5
    // 0.7 s more makes 1.1 s, so the tween is 0.6 s into its run and strictly between its ends.
    // The duration is left at its default, which must be longer than that.
    for (int i = 0; i < 35; ++i) step(0.02);
    EXPECT_GT(item->transform().localPosition().x, 0.0f);
    EXPECT_LT(item->transform().localPosition().x, 10.0f);
    // Now 1.7 s in all, or 1.2 s after the delay, which is past the end of the run.
    for (int i = 0; i < 30; ++i) step(0.02);
    expectNear(item->transform().localPosition(), {10, 0, 0});
    EXPECT_TRUE(tween->finished());

    // Enabling again starts over, at once.
    tween->setEnabled(false);
    tween->setEnabled(true);
    expectNear(item->transform().localPosition(), {0, 0, 0});
    EXPECT_FALSE(tween->finished());
}

TEST_F(Tweens, LoopStylesAfterOneAndAQuarterRuns) {
    struct Case {
        TweenLoop loop;
        float expectedX;
    };
    for (Case c : {Case{TweenLoop::Once, 10.0f}, Case{TweenLoop::Loop, 2.5f}, Case{TweenLoop::PingPong, 7.5f}}) {
        SCOPED_TRACE(int(c.loop));
        auto* tween = scene.createObject("Item")->addComponent<PositionTween>();
        tween->to = {10, 0, 0};
        tween->duration = 2.0f;
        tween->loop = c.loop;
        // Calling advance directly moves the tween without engine frames. 2.5 s of a 2 s run is
        // 1.25 runs: Once stays at 10, Loop is a quarter into its second run at 2.5, and PingPong
        // is a quarter of the way back at 7.5.
        tween->advance(2.5);
        EXPECT_NEAR(tween->transform().localPosition().x, c.expectedX, 1e-4);
        tween->advance(1.5);  // two whole runs: ping-pong is back at its start
        if (c.loop == TweenLoop::PingPong) {
            EXPECT_NEAR(tween->transform().localPosition().x, 0.0f, 1e-4);
        }
    }
}

TEST_F(Tweens, ObjectEndsAreFollowedInWorldSpace) {
    // Like an item flying from a shelf spot into a moving cart.
    SceneObject* shelf = scene.createObject("ShelfSpot");
    shelf->transform().setPosition({1, 2, 3});
    SceneObject* cart = scene.createObject("Cart");
    SceneObject* slot = scene.createObject("Slot", cart);
    slot->transform().setLocalPosition({0, 1, 0});
    SceneObject* holder = scene.createObject("Holder");
    // The holder's offset makes the item's local and world positions differ, so mixing up the two
    // spaces would show.
    holder->transform().setPosition({5, 0, 0});
    SceneObject* item = scene.createObject("Item", holder);
    auto* tween = item->addComponent<PositionTween>();
    tween->setFrom(shelf);
    tween->setTo(slot);
    // A start set right after enabling shows at once.
    expectNear(item->transform().position(), {1, 2, 3});

    tween->advance(0.5);
    // The cart moves halfway through the flight, so the end has to be read again on each advance.
    // The slot ends at (10, 0, 0) + (0, 1, 0) = (10, 1, 0), which is (5, 1, 0) under the holder at
    // x 5.
    cart->transform().setPosition({10, 0, 0});
    tween->advance(0.5);
    expectNear(item->transform().position(), {10, 1, 0});
    expectNear(item->transform().localPosition(), {5, 1, 0});  // local space, through the parent
}

TEST_F(Tweens, WidgetTweensMoveAnchoredPositionAndTurn) {
    SceneObject* badge = widget("Badge", {100, 100}, {50, 50});
    auto* move = badge->addComponent<PositionTween>();
    move->onUiRect = true;
    move->from = {100, 100, 0};
    move->to = {300, 200, 0};
    move->unscaledTime = true;
    auto* turn = badge->addComponent<RotationTween>();
    turn->to = {0, 0, 90};
    // The turn tween keeps scaled time and so must stay at 0 through all the steps below.
    engine.clock().setTimeScale(0.0);  // a paused game: only the unscaled tween moves

    // 90 frames of 1/60 s make 1.5 s of unscaled time, enough to finish the move.
    for (int i = 0; i < 90; ++i) step(1.0 / 60.0);
    EXPECT_EQ(badge->getComponent<UiRect>()->anchoredPosition, glm::vec2(300, 200));
    EXPECT_NEAR(badge->getComponent<UiRect>()->rotation(), 0.0f, 1e-3);
    // A direct advance bypasses the stopped clock, which shows that only the time scale was
    // holding the turn back.
    turn->advance(1.0);
    EXPECT_NEAR(badge->getComponent<UiRect>()->rotation(), 90.0f, 1e-3);
    ui.layout();
    EXPECT_EQ(ui.probe(px({300, 200})).graphic, badge);
}

TEST_F(Tweens, TweenOnUiRectWithoutOneSaysSoOnce) {
    LogCapture log;
    auto* tween = scene.createObject("Plain")->addComponent<PositionTween>();
    tween->onUiRect = true;
    tween->advance(0.1);
    // The second advance meets the same missing UiRect but must not log again, or a running tween
    // would fill the log every frame.
    tween->advance(0.1);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("moves a UiRect, but there is none"));
}

}  // namespace
}  // namespace uitest
