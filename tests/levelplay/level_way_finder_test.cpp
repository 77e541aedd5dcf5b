// The way through a level: which marker the beacon stands over as the level goes on, on foot and
// at the wheel, nothing while a cut-scene plays, a parking bay led into from its mouth, and the
// way at the wheel along the roads.
#include "levelplay/level_way_finder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ambient/way_beacon.h"
#include "levelplay/road_network.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/switch_state.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::SceneObject;

// Builds a one-level scene whose markers are switched on and off by hand to play the stages of a
// level. A test changes the record, runs a frame with `step()`, then reads the beacon's target or
// the finder's next corner. Members are initialised in declaration order, so `engine` must stay
// before `scene`, and `scene` before `level`.
class LevelWayFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        beacon = scene.createObject("Beacon")->addComponent<WayBeacon>();
        scene.createObject("Arrow")->addComponent<WayArrow>();
        scene.createObject("WayFinder")->addComponent<LevelWayFinder>();
        switcher = scene.createObject("Switcher")->addComponent<SwitchState>();
        record = level->addComponent<RovLevelParameters>();
        // Markers are children of `level`, so switching the level off takes them out of play while
        // their own active flags stay on.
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
        // An active cut-scene hides the way, so it has to be off before the first frame.
        record->_cutScene->setActive(false);
        switcher->pCharacter = record->_character;
        switcher->car = record->_vehicle;
        // This frame lets the finder pick its first target, so a test can check `shown()` without
        // stepping first.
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

    // Boarding is imitated by its visible result: the boarding point and the walking character
    // both go inactive. The destination stays active throughout, so the order of the targets comes
    // from the finder's choice.
    record->_carPoint->setActive(false);  // boarded
    record->_character->setActive(false);
    step();
    EXPECT_EQ(shown(), getOut) << "at the wheel the get-out point comes first";
    EXPECT_EQ(WayArrow::instance->character.get(), record->_vehicle.get()) << "the arrow rides with the vehicle";

    // The get-out point is still active here, so it is being on foot that makes the finder pass
    // over it for the destination.
    record->_character->setActive(true);  // got out and walks on
    step();
    EXPECT_EQ(shown(), record->_destination.get());
}

TEST_F(LevelWayFinderTest, ShoppingLeadsToTheCartThenEachItemInTurnThenTheCheckout) {
    // Without a car point, the cart is the first thing to reach.
    record->_carPoint = nullptr;
    record->_cartPoint = scene.createObject("CartPoint", level);
    record->_cartInHands = scene.createObject("CartInHands", record->_character.get());
    record->_cartInHands->setActive(false);
    for (int k = 0; k < 2; ++k) {
        SceneObject* stop = scene.createObject("Stop", level);
        // The item must be created before the highlight: the checks below expect the beacon over
        // `child(0)` of the stop, not over the stop itself.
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
    // The index moves on together with the active stop, as the two describe the same progress.
    record->_currentShoppingPoint = 1;
    step();
    EXPECT_EQ(shown(), record->_shoppingPoints[1]->child(0));

    // The index stays at 1 although that stop is now hidden, so the finder has to move on to the
    // destination without a further stop to point at.
    record->_shoppingPoints[1]->setActive(false);  // the last item: the checkout opens
    record->_destination->setActive(true);
    step();
    EXPECT_EQ(shown(), record->_destination.get());
}

TEST_F(LevelWayFinderTest, NothingIsShownDuringACutSceneOrOutsideALevel) {
    record->_cutScene->setActive(true);
    step();
    EXPECT_EQ(shown(), nullptr);
    // The arrow loses the character it rides with as well, so nothing is left on the ground while
    // the beacon is gone.
    EXPECT_EQ(WayArrow::instance->character.get(), nullptr);

    record->_cutScene->setActive(false);
    step();
    EXPECT_NE(shown(), nullptr);
    // Only the parent is switched off. The markers' own flags are unchanged, so the finder has to
    // notice that the level itself is not in play.
    level->setActive(false);
    step();
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace

TEST_F(LevelWayFinderTest, AParkingBayIsLedIntoFromItsMouth) {
    // At the wheel, bound for a bay facing east: its mouth is on the west side.
    record->_carPoint->setActive(false);
    record->_character->setActive(false);
    // The get-out point would come before the destination at the wheel, so it is switched off to
    // make the bay the target.
    getOut->setActive(false);
    SceneObject* bay = record->_destination.get();
    bay->setTag("Parking");
    bay->transform().setPosition({0, 0, 0});
    bay->transform().setEulerDegrees({0, 90, 0});
    SceneObject* taxi = record->_vehicle.get();
    // A yaw of 90 turns the bay's forward from +z to +x, so a car enters from the -x side; the
    // spot in front of the mouth lies 8 units back from the bay's centre.
    const glm::vec3 mouth(-8, 0, 0);
    struct Case {
        glm::vec3 at;
        float yaw;
        bool toMouth;
        const char* what;
    };
    // In the second row the taxi is 0.4 off the centre line and has the bay's own yaw of 90, so
    // the next corner is the bay itself. The other two rows come from the south with yaw 0 and are
    // sent to the mouth.
    const Case cases[] = {{{0, 0, -12}, 0, true, "beside the bay, south of it: round to its mouth first"},
                          {{-12, 0, 0.4f}, 90, false, "lined up in front of it, facing in: straight in"},
                          {{0, 0, -40}, 0, true, "far off: towards the spot in front of its mouth"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The finder needs a frame with the bay off to forget the previous row's approach, because
        // how far an approach has got affects the next corner, as the steps after the loop show.
        bay->setActive(false);  // a fresh approach
        step();
        bay->setActive(true);
        taxi->transform().setPosition(c.at);
        taxi->transform().setEulerDegrees({0, c.yaw, 0});
        step();
        // The beacon stands over the bay in each row; only the corner to steer for changes.
        ASSERT_EQ(shown(), bay);
        const glm::vec3 corner = LevelWayFinder::instance->nextCorner();
        EXPECT_NEAR(glm::distance(corner, c.toMouth ? mouth : bay->transform().position()), 0.0f, 0.01f);
    }
    // Once at the mouth the way goes straight in, whichever way the taxi faces there.
    taxi->transform().setPosition({-6, 0, -2});
    // At (-6, 0, -2) the taxi is about 2.8 from the mouth, which counts as having reached it. The
    // next position is about 4.1 away and the yaw is 90 off the bay's, yet the way still leads in,
    // so the finder has kept that the mouth was reached.
    taxi->transform().setEulerDegrees({0, 0, 0});
    step();
    taxi->transform().setPosition({-4, 0, -1});
    step();
    EXPECT_NEAR(glm::distance(LevelWayFinder::instance->nextCorner(), bay->transform().position()), 0.0f, 0.01f);
    // Ended a bay along instead: not cut in from the side, but lined up again from the spot.
    taxi->transform().setPosition({0, 0, -3.2f});
    // The bay was not switched off in between, so being 3.2 to its side is enough to undo the
    // straight run in.
    step();
    EXPECT_NEAR(glm::distance(LevelWayFinder::instance->nextCorner(), mouth), 0.0f, 0.01f);
}

TEST_F(LevelWayFinderTest, AtTheWheelTheWayFollowsTheRoadsRoundTheBlock) {
    // Two streets meeting at a corner: north from (0, -60) to (0, 0), then east to (60, 0).
    auto* network = scene.createObject("Roads")->addComponent<RoadNetwork>();
    // Names and positions are parallel lists, and a street joins two junctions by their names.
    // `rebuild()` is called once the three lists are filled.
    network->junctionNames = {"South", "Corner", "East"};
    network->junctions = {{0, 0, -60}, {0, 0, 0}, {60, 0, 0}};
    network->streets = {"South-Corner", "Corner-East"};
    network->rebuild();
    record->_carPoint->setActive(false);
    getOut->setActive(false);
    SceneObject* destination = record->_destination.get();
    // The destination lies 2 off the east street's centre line, so the point on the road beside it
    // is (55, 0, 0). That tells a way along the road from one straight to (55, 0, 2).
    destination->transform().setPosition({55, 0, 2});
    SceneObject* taxi = record->_vehicle.get();
    struct Case {
        glm::vec3 at;
        glm::vec3 corner;
        bool onFoot;
        const char* what;
    };
    // The first and last rows start from the same place, so only being on foot explains the
    // different corner. In the third row the taxi is 40 from both streets, too far to be led along
    // them.
    const Case cases[] = {
        {{2, 0, -50}, {0, 0, 0}, false, "on the south street: up to the corner, not across the block"},
        {{2, 0, -4}, {55, 0, 0}, false, "at the corner: along the east street to the destination's door"},
        {{40, 0, -40}, {55, 0, 2}, false, "off the roads: straight at it"},
        {{2, 0, -50}, {55, 0, 2}, true, "on foot: not led along the roads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The taxi stays active in each row; the character's active flag alone decides who is
        // moving.
        record->_character->setActive(c.onFoot);
        SceneObject* mover = c.onFoot ? record->_character.get() : taxi;
        mover->transform().setPosition(c.at);
        // Forty frames of 1/60 s are about 0.67 s. The path is not searched anew on each frame, so
        // a single step could still show the previous row's way.
        for (int frame = 0; frame < 40; ++frame) step();  // past the next path search
        ASSERT_EQ(shown(), destination);
        EXPECT_NEAR(glm::distance(LevelWayFinder::instance->nextCorner(), c.corner), 0.0f, 0.01f);
        // Comparing addresses picks out the first row, which works because `c` is a reference into
        // the array and not a copy.
        if (&c == &cases[0]) {
            // The round map draws the same way: the corner, then the destination.
            const std::vector<glm::vec3> ahead = LevelWayFinder::instance->wayAhead();
            // Stops the test before `front()` and `back()` are read from a list that might be
            // empty. The last point is the destination itself, not the place on the road beside
            // it.
            ASSERT_GE(ahead.size(), 2u);
            EXPECT_NEAR(glm::distance(ahead.front(), glm::vec3(0, 0, 0)), 0.0f, 0.01f);
            EXPECT_NEAR(glm::distance(ahead.back(), destination->transform().position()), 0.0f, 0.01f);
        }
    }
}
