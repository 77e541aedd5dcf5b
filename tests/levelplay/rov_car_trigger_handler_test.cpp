// The vehicle's volumes and accidents, driven with the stick and Space: parking in the bay for the
// full time, leaving early and coming back, the accident with one and two walkers, the get-out
// point and the destination.
#include "level_play_fixture.h"

#include "player/smooth_follow_position.h"

#include "ambient/environment_characters_behaviour_script.h"
#include "levelplay/accident_script.h"
#include "levelplay/parking_bay_outline.h"
#include "platform/render/render.h"

namespace {

using Sound = KelSoundManager::SoundName;

class VehicleTriggersTest : public LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        walker("Player1", {-10, 0.08f, 0});
        car("Taxi");
        SceneObject* managerObject = object("GameManager", {0, 0, 0});
        manager = managerObject->addComponent<KelGamePlayManager>();
        manager->_gpUIManager = hud;
        carTriggers->_gameManager = manager;
        RovCarTriggerHandler::onCarReached.subscribe(this, &VehicleTriggersTest::heard);
        begin();
        driveCar();
    }
    void TearDown() override {
        RovCarTriggerHandler::onCarReached.unsubscribe(this, &VehicleTriggersTest::heard);
        input->clearAxisOverride("Vertical");
        LevelPlayFixture::TearDown();
    }
    void heard() { reached.push_back(engine.clock().time()); }
    void brake(bool held) { input->feedKey(platform::Key::Space, held); }
    // Drives forwards until the car is in the bay, then holds it there on the brake.
    double parkInBay() {
        stick(1);
        until([&] { return carTriggers->parkingFlag; }, 6.0);
        double entered = engine.clock().time();
        stick(0);
        brake(true);
        return entered;
    }
    // A walker standing on the road, tagged as the crowd is.
    SceneObject* crowdWalker(glm::vec3 where) {
        SceneObject* w = object("Walker", where);
        w->setTag("EnvCharacters");
        w->addComponent<platform::NavAgent>();
        w->addComponent<platform::Animator>();
        w->addComponent<EnvironmentCharactersBehaviourScript>()->currentType =
            EnvironmentCharactersBehaviourScript::PlayerType::type2;  // stands on its spot
        auto* body = w->addComponent<platform::Rigidbody>();
        body->isKinematic = true;
        auto* capsule = w->addComponent<platform::CapsuleCollider>();
        capsule->setCentre({0, 0.9f, 0});
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        return w;
    }

    KelGamePlayManager* manager = nullptr;
    std::vector<double> reached;
};

TEST_F(VehicleTriggersTest, ParkingForTheFullTimeCompletesOnce) {
    volume("Bay", "Parking", {0, 0, 12}, {4, 2, 9});
    double entered = parkInBay();
    seconds(1.0);
    EXPECT_TRUE(parkingImage->activeSelf()) << "the HUD shows the progress while parked";
    EXPECT_NEAR(parkingFill->fillAmount(), 0.5f, 0.03f) << "0.01 per drawn frame";
    seconds(3.0);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NEAR(reached[0] - entered, 3.5, 0.05) << "at the seventh half-second check";
    EXPECT_EQ(carTriggers->parkingTimeCounter, 7);
    EXPECT_FALSE(carTriggers->parkingFlag);
    EXPECT_FALSE(parkingImage->activeSelf());
    EXPECT_EQ(sound->requests().back(), int(Sound::GameCmpltSFX));
    seconds(5.0);
    EXPECT_EQ(reached.size(), 1u) << "no second attempt while the car stands in the bay";
}

TEST_F(VehicleTriggersTest, LeavingTheBayEarlyEndsTheAttemptWithoutSuccess) {
    volume("Bay", "Parking", {0, 0, 12}, {4, 2, 9});
    parkInBay();
    seconds(1.5);
    brake(false);
    stick(1);
    until([&] { return !carTriggers->parkingFlag; }, 3.0);
    EXPECT_EQ(carTriggers->parkingTimeCounter, 0);
    frames(1);
    EXPECT_FALSE(parkingImage->activeSelf());
    EXPECT_EQ(parkingFill->fillAmount(), 0.0f) << "the progress starts again from empty";
    seconds(5.0);
    EXPECT_TRUE(reached.empty());
}

// Backing out and driving in again starts a fresh attempt: the earlier one does not go on counting
// into the shared counter, so the parking completes 3.5 s after the last entry, once.
TEST_F(VehicleTriggersTest, ComingBackIntoTheBayStartsAFreshAttempt) {
    volume("Bay", "Parking", {0, 0, 6}, {4, 2, 9});  // just ahead: in and out within a second
    double first = parkInBay();
    seconds(0.3);
    brake(false);
    stick(-1);
    until([&] { return !carTriggers->parkingFlag; }, 3.0);
    stick(0);
    brake(true);
    seconds(0.1);
    brake(false);
    double entered = parkInBay();
    ASSERT_LT(entered - first, 3.0) << "back in while the first attempt (3.5 s) would still be counting";
    until([&] { return !reached.empty(); }, 6.0);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_NEAR(reached[0] - entered, 3.5, 0.05) << "not early, on checks the first attempt made";
    seconds(4.0);
    EXPECT_EQ(reached.size(), 1u);
}

// Half the taxi in the bay is not parked: nothing counts and the outline stays white; driven on
// (after standing long enough for its body to have fallen asleep) until every wheel is inside, the outline turns green and the parking completes.
TEST_F(VehicleTriggersTest, ParkingCountsOnlyWithTheWholeCarInsideTheBay) {
    SceneObject* bay = volume("Bay", "Parking", {0, 0, 12}, {2.6f, 2, 5.2f});
    SceneObject* edges = scene->createObject("Outline", bay);
    auto* edge = edges->addComponent<platform::MeshRenderer>();
    auto* outline = bay->addComponent<ParkingBayOutline>();
    outline->outline = edges;
    frames(1);

    stick(1);
    until([&] { return vehicle->transform().position().z > 5.5f; }, 6.0);  // stops nose in, tail out
    stick(0);
    brake(true);
    seconds(6.0);  // long enough for a resting body to fall asleep
    const float z = vehicle->transform().position().z;
    ASSERT_LT(z, 12.0f - 2.6f + 1.4f) << "the rear wheels stand outside the bay";
    ASSERT_GT(z + 2.0f, 12.0f - 2.6f) << "the car's front is in it";
    EXPECT_TRUE(reached.empty());
    EXPECT_FALSE(carTriggers->parkingFlag);
    EXPECT_FALSE(parkingImage->activeSelf()) << "no progress shown";
    EXPECT_EQ(edge->color, outline->waitingColor);

    brake(false);
    stick(1);
    until([&] { return carTriggers->parkingFlag; }, 6.0);
    stick(0);
    brake(true);
    EXPECT_EQ(edge->color, outline->insideColor) << "green once every wheel is inside";
    until([&] { return !reached.empty(); }, 5.0);
    EXPECT_EQ(reached.size(), 1u);
}

class AccidentTest : public VehicleTriggersTest, public ::testing::WithParamInterface<int> {};

TEST_P(AccidentTest, HittingTheCrowdFailsTheLevelOnceTwoSecondsLater) {
    const int walkers = GetParam();
    std::vector<SceneObject*> hit;
    for (int i = 0; i < walkers; ++i) hit.push_back(crowdWalker({-0.45f + 0.9f * float(i), 0, 9.0f}));
    frames(2);  // the walkers join the crowd
    stick(1);
    until([&] { return input->vibrationCount() > 0; }, 4.0);
    double first = engine.clock().time();
    until([&] { return failScreen->activeSelf(); }, 4.0);
    EXPECT_NEAR(engine.clock().time() - first, 2.0, 0.05);
    seconds(3.0);
    EXPECT_EQ(input->vibrationCount(), walkers);
    for (SceneObject* w : hit) {
        EXPECT_FALSE(w->getComponent<EnvironmentCharactersBehaviourScript>()->enabled());
        EXPECT_FALSE(w->getComponent<platform::NavAgent>()->enabled());
        EXPECT_EQ(w->getComponent<platform::Animator>()->currentState(), "accident");
    }
    EXPECT_EQ(ads->interstitialRequests(), std::vector<int>{4}) << "one failure however many walkers";
    EXPECT_EQ(levelEvents().size(), 1u);
    EXPECT_FALSE(completeScreen->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Walkers, AccidentTest, ::testing::Values(1, 2));

// A walker who steps into the side of the car standing on the brake (stopped for them) has not been
// hit: the level goes on. Driving into a walker is the accident above.
TEST_F(VehicleTriggersTest, AWalkerSteppingIntoTheStandingCarIsNoAccident) {
    SceneObject* w = crowdWalker({2.5f, 0, 0});
    frames(2);
    brake(true);
    const glm::vec3 parked = at(vehicle);
    for (double t = 0; t < 2.0; t += kFrame) {  // walking across at 1.4 m/s, into the car's side
        w->transform().setPosition(at(w) - glm::vec3(1.4f * float(kFrame), 0, 0));
        frames(1);
    }
    EXPECT_GT(glm::distance(at(vehicle), parked), 0.01f) << "the walker did touch the car";
    seconds(3.0);
    EXPECT_EQ(input->vibrationCount(), 0);
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(w->getComponent<platform::NavAgent>()->enabled());
}

// A walker built as a ragdoll (its limbs frozen by AccidentScript) falls when the car hits it.
TEST_F(VehicleTriggersTest, ARagdollWalkerFallsWhenHit) {
    SceneObject* w = crowdWalker({0, 0, 9});
    w->setActive(false);
    SceneObject* arm = scene->createObject("Arm", w);
    arm->transform().setLocalPosition({0.45f, 1.3f, 0});
    arm->addComponent<platform::BoxCollider>()->setSize({0.1f, 0.5f, 0.1f});
    auto* limb = arm->addComponent<platform::Rigidbody>();
    w->addComponent<AccidentScript>();
    w->setActive(true);
    frames(2);
    EXPECT_TRUE(limb->isKinematic) << "frozen until hit";
    stick(1);
    until([&] { return input->vibrationCount() > 0; }, 4.0);
    frames(1);
    EXPECT_FALSE(limb->isKinematic) << "released to physics";
    seconds(1.0);
    EXPECT_LT(arm->transform().position().y, 1.0f) << "the arm has fallen";
}

TEST_F(VehicleTriggersTest, TheGetOutPointHandsControlBackToTheCharacter) {
    carPoint->transform().setPosition({3, 0.08f, 12});
    character->transform().setEulerDegrees({0, 45, 0});
    volume("GetOut", "PlayerPoint", {0, 0, 10});
    stick(1);
    until([&] { return character->activeSelf(); }, 4.0);
    EXPECT_TRUE(character->activeSelf());
    EXPECT_NEAR(glm::distance(at(character), at(carPoint)), 0.0f, 0.1f);
    EXPECT_NEAR(character->transform().eulerDegrees().y, 45.0f, 0.5f) << "facing the way it last faced";
    EXPECT_TRUE(walkCamera->activeSelf());
    EXPECT_TRUE(playerKit->activeSelf());
    EXPECT_FALSE(carController->canControl);
    EXPECT_TRUE(vehicle->getComponent<platform::Rigidbody>()->isKinematic);
    EXPECT_FALSE(driveCanvas->activeSelf());
    EXPECT_FALSE(driveCamera->getComponent<platform::Camera>()->enabled());
    glm::vec3 parked = at(vehicle);
    seconds(1.0);
    EXPECT_LT(glm::distance(at(vehicle), parked), 0.05f) << "the stick walks the character now";
}

TEST_F(VehicleTriggersTest, DrivingIntoTheDestinationIsReportedOnce) {
    volume("Destination", "Destination", {0, 0, 12});
    stick(1);
    seconds(3.0);
    EXPECT_EQ(reached.size(), 1u);
}

}  // namespace
