// The cart and the shop stops, played with the stick and the pointer: the cart is taken, each stop
// arms the tap while the character stands at it, a tap beside the item does nothing, a tap on it
// flies it into the cart and leads on; after the last stop the destination shows.
#include "level_play_fixture.h"

#include "levelplay/eye_sight.h"
#include "platform/ui/tween.h"
#include "player/generic_iks.h"

namespace {

// Counts the physics steps the engine runs.
class StepCounter final : public platform::Component {
    MALLDAY_COMPONENT(StepCounter)
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

class ShoppingTest : public LevelPlayFixture {
protected:
    static constexpr int kStops = 3;

    void SetUp() override {
        LevelPlayFixture::SetUp();
        walker("Player1");
        iks = character->addComponent<GenericIks>();
        iks->setEnabled(false);
        playerTriggers->_iks = iks;
        sight = object("Sight", {0, 0, 0})->addComponent<EyeSight>();
        sight->cam1 = walkCamera->getComponent<platform::Camera>();
        counter = object("Steps", {0, 0, 0})->addComponent<StepCounter>();

        record->_cartPoint = volume("CartPoint", "CartPoint", {0, 0, 3}, {3, 2, 1});
        record->_cart = object("Cart", {0, 0, 3});
        record->_cartInHands = inactive("CartInHands", character);
        record->_destination = inactive("Destination");
        for (int k = 0; k < kStops; ++k) {
            // Stops one behind the other along the walk, each with its item on a shelf to the right.
            float z = 8.0f + 6.0f * float(k);
            SceneObject* stop = inactive("Stop" + std::to_string(k));
            stop->transform().setPosition({0, 0, z});
            object("Spot", {2, 1, z}, stop);
            inactive("Highlight", stop);
            SceneObject* item = object("Item", {2, 1, z}, stop);
            item->setTag("ShopItem");
            item->addComponent<platform::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
            volume("ShopPoint" + std::to_string(k), "ShopPoint", {0, 0, z}, {2, 2, 1})->setParent(stop);
            record->_shoppingPoints.emplace_back(stop);

            object("Landing" + std::to_string(k), {0.1f * float(k), 1, 0.8f}, record->_cartInHands.get());
            SceneObject* inCart = inactive("InCart" + std::to_string(k));
            auto* move = inCart->addComponent<platform::PositionTween>();
            move->space = platform::TweenSpace::World;
            move->duration = 0.5f;
            inCart->addComponent<platform::RotationTween>()->to = {0, 360, 0};
            record->_itemsInCart.emplace_back(inCart);
        }
        begin();
    }
    SceneObject* stop(int k) { return record->_shoppingPoints[std::size_t(k)].get(); }
    // A tap at a window pixel: down in one frame, up in the next.
    void tapAt(glm::vec2 pixel) {
        input->feedPointer(pixel, true);
        frames(1);
        input->feedPointer(pixel, false);
        frames(1);
    }
    glm::vec2 pixelOf(const SceneObject* o) const {
        glm::vec3 screen = sight->cam1->worldToScreenPoint(o->transform().position());
        return {screen.x, screen.y};
    }
    // Walks forwards until `done`.
    template <class Done>
    void walkUntil(Done done) {
        stick(1);
        until(done, 6.0);
        stick(0);
        frames(2);
    }

    GenericIks* iks = nullptr;
    EyeSight* sight = nullptr;
    StepCounter* counter = nullptr;
};

TEST_F(ShoppingTest, TakingTheCartThenTappingTheItemOfEachStop) {
    walkUntil([&] { return record->_cartInHands->activeSelf(); });
    EXPECT_FALSE(record->_cart->activeSelf());
    EXPECT_TRUE(iks->enabled()) << "the hands go to the cart";
    EXPECT_TRUE(stop(0)->activeSelf());
    EXPECT_EQ(controller->smoothMove, 200.0f);
    auto* capsule = character->getComponent<platform::CharacterMover>();
    EXPECT_EQ(capsule->radius(), 0.52f);
    EXPECT_EQ(capsule->centre().z, 0.78f);
    EXPECT_FALSE(record->_cartPoint->activeSelf());

    // A tap before reaching the stop does nothing.
    SceneObject* item0 = stop(0)->child(2);
    tapAt(pixelOf(item0));
    EXPECT_TRUE(stop(0)->activeSelf());

    for (int k = 0; k < kStops; ++k) {
        SCOPED_TRACE(k);
        walkUntil([&] { return EyeSight::rayBool; });
        EXPECT_TRUE(stop(k)->child(1)->activeSelf()) << "the highlight shows at the stop";
        EXPECT_TRUE(tip->activeSelf());

        SceneObject* item = stop(k)->child(2);
        tapAt(pixelOf(item) + glm::vec2(-250, 0));  // beside the shelf, on the floor
        EXPECT_TRUE(EyeSight::rayBool) << "still armed";
        EXPECT_TRUE(stop(k)->activeSelf());

        tapAt(pixelOf(item));
        EXPECT_FALSE(stop(k)->activeSelf());
        EXPECT_FALSE(EyeSight::rayBool);
        EXPECT_FALSE(tip->activeSelf());
        SceneObject* inCart = record->_itemsInCart[std::size_t(k)].get();
        EXPECT_TRUE(inCart->activeSelf());
        seconds(0.6);
        glm::vec3 landing = record->_cartInHands->child(k)->transform().position();
        EXPECT_LT(glm::distance(at(inCart), landing), 0.01f) << "flown into its place in the cart";
        if (k + 1 < kStops) {
            EXPECT_EQ(record->_currentShoppingPoint, k + 1);
            EXPECT_TRUE(stop(k + 1)->activeSelf());
            EXPECT_FALSE(stop(k + 1)->child(1)->activeSelf()) << "its highlight waits for the character";
            EXPECT_FALSE(record->_destination->activeSelf());
        }
    }
    EXPECT_EQ(record->_currentShoppingPoint, kStops - 1);
    EXPECT_TRUE(record->_destination->activeSelf());
}

// The game aims at 300 fps, where most frames are shorter than a physics step and run none: a tap
// that begins in such a frame still counts, while a paused game (no scaled time) takes none.
TEST_F(ShoppingTest, ATapCountsInAFrameWithoutAPhysicsStepButNotWhilePaused) {
    struct Case {
        const char* name;
        double frame, timeScale;
        bool taken;
    };
    const Case cases[] = {{"a 300 fps frame", 1.0 / 300.0, 1.0, true}, {"paused", kFrame, 0.0, false}};
    walkUntil([&] { return EyeSight::rayBool; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int k = record->_currentShoppingPoint;
        walkUntil([&] { return EyeSight::rayBool; });
        const glm::vec2 pixel = pixelOf(stop(k)->child(2));
        engine.clock().setTimeScale(c.timeScale);
        const int steps = counter->steps;
        input->feedPointer(pixel, true);
        engine.frame(c.frame);
        EXPECT_EQ(counter->steps, steps) << "the press frame runs no physics step";
        input->feedPointer(pixel, false);
        engine.frame(c.frame);
        engine.clock().setTimeScale(1.0);
        EXPECT_EQ(!stop(k)->activeSelf(), c.taken);
        EXPECT_EQ(record->_itemsInCart[std::size_t(k)]->activeSelf(), c.taken);
    }
}

TEST_F(ShoppingTest, LeavingAStopWithoutTappingDisarmsIt) {
    walkUntil([&] { return EyeSight::rayBool; });
    stick(-1);
    until([&] { return !EyeSight::rayBool; }, 3.0);
    stick(0);
    frames(1);
    EXPECT_FALSE(stop(0)->child(1)->activeSelf());
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(record->_currentShoppingPoint, 0);
    tapAt(pixelOf(stop(0)->child(2)));
    EXPECT_TRUE(stop(0)->activeSelf()) << "a tap away from the stop takes nothing";
}

TEST_F(ShoppingTest, ALevelWithoutACartPointIgnoresTheVolume) {
    record->_cartPoint = nullptr;
    walkUntil([&] { return at(character).z > 5.0f; });
    EXPECT_TRUE(record->_cart->activeSelf());
    EXPECT_FALSE(record->_cartInHands->activeSelf());
    EXPECT_FALSE(stop(0)->activeSelf());
}

}  // namespace
