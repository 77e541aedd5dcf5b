// The walking character's volumes, walked into with the stick: boarding with the passengers its
// name chooses, the destination, the mid-level cut-scene, and the bags.
#include "level_play_fixture.h"

#include "player/smooth_follow_position.h"

namespace {

// The two numbers are indices that the test compares with its loop counters. Since -1 equals no
// index, it makes the test expect all five seats, or both children of the driver, to be hidden.
struct BoardingCase {
    const char* player;
    const char* vehicle;
    int passenger;    // shown passenger, -1 for none
    int driverExtra;  // shown child of the driver, -1 for none
};

class BoardingTest : public LevelPlayFixture, public ::testing::WithParamInterface<BoardingCase> {};

// Nothing here calls the boarding code directly. The stick pushes the character into the volume at
// z = 6, the test waits for the character object to go inactive, and only then reads what boarding
// switched.
TEST_P(BoardingTest, WalkingIntoTheCarPointBoardsWithThePassengersTheNameChooses) {
    const BoardingCase& c = GetParam();
    walker(c.player);
    car(c.vehicle, {6, 0.8f, 8});
    record->_carPoint = volume("CarPoint", "CarPoint", {0, 0, 6});
    // The walk trail and the prop start shown while the drive trail and the destination start
    // hidden, so each of the checks below needs a real change of state to pass.
    record->_playerFootPrints = object("WalkTrail", {0, 0, 0});
    record->_vehicleFootPrints = inactive("DriveTrail");
    record->_destination = inactive("Destination");
    SceneObject* prop = object("Prop", {0, 0, 0});
    record->_levelProps = {prop};
    begin();

    stick(1);
    until([&] { return !character->activeSelf(); }, 4.0);
    // The wait above gives up after 4 s, so the condition is checked again to report a character
    // that never boarded.
    EXPECT_FALSE(character->activeSelf()) << "the character left the walk for the car";
    EXPECT_FALSE(record->_carPoint->activeSelf());
    EXPECT_FALSE(record->_playerFootPrints->activeSelf());
    EXPECT_TRUE(record->_vehicleFootPrints->activeSelf());
    EXPECT_TRUE(record->_destination->activeSelf());
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_TRUE(carController->canControl);
    // Forces do not move a kinematic body, so giving the stick control of the car is not enough:
    // its body must be released to physics too.
    EXPECT_FALSE(vehicle->getComponent<platform::Rigidbody>()->isKinematic);
    EXPECT_TRUE(driveCanvas->activeSelf());
    EXPECT_TRUE(driveCamera->getComponent<platform::Camera>()->enabled());
    EXPECT_FALSE(walkCamera->activeSelf());
    EXPECT_FALSE(playerKit->activeSelf());
    EXPECT_TRUE(driver->activeSelf());
    // Exactly the seat of this row may be shown. For Player3 the passenger is 2, so seat 2 must be
    // active and seats 0, 1, 3 and 4 hidden.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(carTriggers->sittingCharactersInBuggy[std::size_t(k)]->activeSelf(), k == c.passenger) << k;
    for (int k = 0; k < 2; ++k) EXPECT_EQ(driver->child(k)->activeSelf(), k == c.driverExtra) << k;

    // The same stick now drives the car.
    seconds(1.5);
    // The car was placed at z = 8 and the stick has been held since the walk, so z above 9 means
    // more than a metre driven on that same input.
    EXPECT_GT(at(vehicle).z, 9.0f);
}

// The two Player3 rows differ only in the vehicle: with Car1 the driver's child 0 shows, with Taxi
// neither child does, so the vehicle's name counts as well. Hero stands for a name that chooses
// nobody. The case names join player and vehicle because gtest needs them unique, and Player3
// alone would appear twice.
INSTANTIATE_TEST_SUITE_P(
    Names, BoardingTest,
    ::testing::Values(BoardingCase{"Player1", "Car1", 0, 1}, BoardingCase{"Player2", "Car1", 1, -1},
                      BoardingCase{"Player3", "Car1", 2, 0}, BoardingCase{"Player3", "Taxi", 2, -1},
                      BoardingCase{"Player4", "Car1", 3, -1}, BoardingCase{"Player5", "Car1", 4, -1},
                      BoardingCase{"Hero", "Car1", -1, -1}),
    [](const auto& info) { return std::string(info.param.player) + info.param.vehicle; });

// A level whose driver gets out and walks on keeps its destination (the walk's end) hidden at
// boarding, so the vehicle cannot drive into it; the get-out point shows it.
TEST_F(LevelPlayFixture, WithAGetOutPointTheDestinationShowsWhenTheDriverGetsOut) {
    walker("Player2");
    car("Car1", {6, 0.8f, 8});
    record->_carPoint = volume("CarPoint", "CarPoint", {0, 0, 6});
    // The get-out volume lies straight ahead of the car, which stands at x = 6, z = 8. One stick
    // held forwards therefore walks the character into the car point and then drives the 8 m to
    // this volume.
    record->_playerPoint = volume("GetOut", "PlayerPoint", {6, 0, 16});
    record->_destination = inactive("Destination");
    record->_levelProps = {object("Prop", {0, 0, 0})};
    begin();

    stick(1);
    until([&] { return !character->activeSelf(); }, 4.0);
    // This has to stop the test on failure: the next wait is for an active character, which would
    // be met at once if boarding had never happened.
    ASSERT_FALSE(character->activeSelf()) << "boarded";
    EXPECT_FALSE(record->_destination->activeSelf()) << "not while the way leads to the get-out point";
    until([&] { return character->activeSelf(); }, 6.0);
    ASSERT_TRUE(character->activeSelf()) << "got out";
    EXPECT_TRUE(record->_destination->activeSelf());
}

TEST_F(LevelPlayFixture, BoardingAMotorbikeSwitchesItsObjectsOn) {
    walker("Player2");
    car("Bike", {6, 0.8f, 8});
    carTriggers->vehicleType = SwitchState::type::bike;
    // The bike, its canvas and its camera all start hidden, so finding them active later shows
    // that boarding switched them on.
    vehicle->setActive(false);
    switcher->bike = vehicle;
    switcher->bikeCanvas = inactive("BikeCanvas");
    switcher->bikeCamera = inactive("BikeCamera");
    record->_carPoint = volume("CarPoint", "CarPoint", {0, 0, 6});
    SceneObject* prop = object("Prop", {0, 0, 0});
    record->_levelProps = {prop};
    begin();
    stick(1);
    until([&] { return !character->activeSelf(); }, 4.0);
    EXPECT_TRUE(vehicle->activeSelf());
    EXPECT_TRUE(switcher->bikeCanvas->activeSelf());
    EXPECT_TRUE(switcher->bikeCamera->activeSelf());
    EXPECT_TRUE(driver->activeSelf());
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(carController->canControl) << "the car's switch is not touched";
}

// With a vehicle, the passengers get out once the manager has heard of the arrival; on foot the
// event alone is raised.
class DestinationTest : public LevelPlayFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DestinationTest, RaisesTheEventThenHidesThePassengers) {
    const bool withVehicle = GetParam();
    {
        walker("Player1");
        if (withVehicle) {
            car("Car1", {6, 0.8f, 0});
            // All five seats are filled so that the end of the test can tell the emptied ones from
            // those left alone.
            for (auto& p : carTriggers->sittingCharactersInBuggy) p->setActive(true);
        }
        volume("Destination", "Destination", {0, 0, 5});
        int raised = 0;
        // Stays -1 unless the listener samples a seat, so an event that was never heard cannot
        // pass for an empty or a filled seat.
        int seatedWhenRaised = -1;
        // Reads seat 0 from inside the callback, which is the only moment that shows the order:
        // the event first, the passengers hidden after it. The null check lets the same listener
        // serve the run on foot, where no vehicle is built.
        struct Listener {
            int* raised;
            int* seated;
            RovCarTriggerHandler* handler;
            void heard() {
                ++*raised;
                if (handler) *seated = int(handler->sittingCharactersInBuggy[0]->activeSelf());
            }
        } listener{&raised, &seatedWhenRaised, carTriggers};
        RovPlayerTriggerHandler::onPlayerRached.subscribe(&listener, &Listener::heard);
        begin();
        stick(1);
        seconds(2.5);
        // The event is static and the listener is a local, so it must be taken off before it goes
        // out of scope, or a later raise would call a dead object.
        RovPlayerTriggerHandler::onPlayerRached.unsubscribe(&listener, &Listener::heard);
        EXPECT_EQ(raised, 1);
        if (withVehicle) {
            EXPECT_EQ(seatedWhenRaised, 1) << "still seated while the subscribers run";
            // Only seats 0 to 2 are emptied on arrival; seats 3 and 4 stay as they were.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(carTriggers->sittingCharactersInBuggy[std::size_t(k)]->activeSelf(), k >= 3);
        }
    }
}
// Bool() gives false and then true, the run on foot and the run with the vehicle.
INSTANTIATE_TEST_SUITE_P(OnFootAndWithAVehicle, DestinationTest, ::testing::Bool());

TEST_F(LevelPlayFixture, TheMidLevelCutSceneVolumeFiresOnce) {
    walker("Player1");
    record->_carPoint = object("CarPoint", {0, 0, 0});
    record->_destination = inactive("Destination");
    SceneObject* cutScene = volume("MidLevel", "PlayIntermediateCutScene", {0, 0, 4});
    int raised = 0;
    struct Listener {
        int* raised;
        void heard() { ++*raised; }
    } listener{&raised};
    RovPlayerTriggerHandler::onIntermediateCutScene.subscribe(&listener, &Listener::heard);
    begin();
    // The stick takes the character forwards, back and forwards again. A volume that stayed active
    // could raise the event on each pass, so a count of 1 shows that it is spent after the first.
    stick(1);
    seconds(1.5);
    stick(-1);  // back through where the volume stood
    seconds(1.5);
    stick(1);
    seconds(1.5);
    RovPlayerTriggerHandler::onIntermediateCutScene.unsubscribe(&listener, &Listener::heard);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_FALSE(record->_carPoint->activeSelf());
    EXPECT_TRUE(record->_destination->activeSelf());
}

TEST_F(LevelPlayFixture, BagsShowOnlyInLevelsThatCarryThem) {
    for (bool carried : {true, false}) {
        record->_playerHaveBags = carried;
        walker("Player1");
        // The character is switched off while the bags are attached, so that switching it on again
        // starts it with the flag and the bags in place. The check follows with no frame in
        // between: the choice must be made during activation.
        character->setActive(false);
        SceneObject* bags = scene->createObject("Bags", character);
        playerTriggers->bags = bags;
        character->setActive(true);
        EXPECT_EQ(bags->activeSelf(), carried);
        character->destroy();
        frames(1);
    }
}

}  // namespace
