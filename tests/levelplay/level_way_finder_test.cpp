// The way through a level: which marker the beacon stands over as the level goes on, on foot and
// at the wheel, and nothing while a cut-scene plays.
#include "levelplay/level_way_finder.h"

#include <gtest/gtest.h>

#include "ambient/way_beacon.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::SceneObject;

class LevelWayFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
        scene.createObject("Arrow")->addComponent<WayArrow>();
        scene.createObject("WayFinder")->addComponent<LevelWayFinder>();
        switcher = scene.createObject("Switcher")->addComponent<SwitchState>();
        record = level->addComponent<RovLevelParameters>();
        auto marker = [&](const char* name, const char* tag = "Untagged") {
            SceneObject* o = scene.createObject(name, level);
            o->setTag(tag);
            return o;
        };
        record->_character = marker("Player");
        record->_vehicle = marker("Taxi");
        record->_carPoint = marker("CarPoint", "CarPoint");
        getOut = marker("GetOut", "PlayerPoint");
        record->_destination = marker("Destination", "Destination");
        record->_cutScene = marker("CutScene");
        record->_cutScene->setActive(false);
        switcher->pCharacter = record->_character;
        switcher->car = record->_vehicle;
        step();
    }
    void step() { engine.frame(1.0 / 60.0); }
    SceneObject* shown() { return beacon->target.get(); }

    platform::Engine engine;
    platform::Scene& scene = engine.scenes().createEmpty("Way");
    SceneObject* level = scene.createObject("Level");
    WayBeacon* beacon = nullptr;
    SwitchState* switcher = nullptr;
    RovLevelParameters* record = nullptr;
    SceneObject* getOut = nullptr;
};

TEST_F(LevelWayFinderTest, OnFootTheVehicleThenAtTheWheelTheGetOutPointThenOnFootTheDestination) {
    EXPECT_EQ(shown(), record->_carPoint.get()) << "the vehicle comes before a destination already shown";
    EXPECT_EQ(WayArrow::instance->character.get(), record->_character.get());

    record->_carPoint->setActive(false);  // boarded
    record->_character->setActive(false);
    step();
    EXPECT_EQ(shown(), getOut) << "at the wheel the get-out point comes first";
    EXPECT_EQ(WayArrow::instance->character.get(), record->_vehicle.get()) << "the arrow rides with the vehicle";

    record->_character->setActive(true);  // got out and walks on
    step();
    EXPECT_EQ(shown(), record->_destination.get());
}

TEST_F(LevelWayFinderTest, ShoppingLeadsToTheCartThenEachItemInTurnThenTheCheckout) {
    record->_carPoint = nullptr;
    record->_cartPoint = scene.createObject("CartPoint", level);
    record->_cartInHands = scene.createObject("CartInHands", record->_character.get());
    record->_cartInHands->setActive(false);
    for (int k = 0; k < 2; ++k) {
        SceneObject* stop = scene.createObject("Stop", level);
        scene.createObject("Item", stop);
        scene.createObject("Highlight", stop);
        stop->setActive(false);
        record->_shoppingPoints.push_back(stop);
    }
    record->_destination->setActive(false);
    step();
    EXPECT_EQ(shown(), record->_cartPoint.get());

    record->_cartPoint->setActive(false);  // the cart taken, stop 0 shown
    record->_cartInHands->setActive(true);
    record->_shoppingPoints[0]->setActive(true);
    step();
    EXPECT_EQ(shown(), record->_shoppingPoints[0]->child(0));

    record->_shoppingPoints[0]->setActive(false);  // item 0 tapped
    record->_shoppingPoints[1]->setActive(true);
    record->_currentShoppingPoint = 1;
    step();
    EXPECT_EQ(shown(), record->_shoppingPoints[1]->child(0));

    record->_shoppingPoints[1]->setActive(false);  // the last item: the checkout opens
    record->_destination->setActive(true);
    step();
    EXPECT_EQ(shown(), record->_destination.get());
}

TEST_F(LevelWayFinderTest, NothingIsShownDuringACutSceneOrOutsideALevel) {
    record->_cutScene->setActive(true);
    step();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(WayArrow::instance->character.get(), nullptr);

    record->_cutScene->setActive(false);
    step();
    EXPECT_NE(shown(), nullptr);
    level->setActive(false);
    step();
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace
