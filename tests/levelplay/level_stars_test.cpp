// Stars for a completed level: the par of each kind of level and its boundaries, the kind read from
// the record, and the stored count that only ever rises.
#include "levelplay/level_stars.h"

#include <gtest/gtest.h>

#include "levelplay/rov_level_parameters.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/store/store.h"
#include "state/kel_constants.h"
#include "support/temp_folder.h"

using level_stars::Kind;

// Each `secondsLeft` is written as the limit of 500 minus the time taken, so the rows read as
// elapsed seconds. Walking in 180 s still earns three stars and 181 s earns two; 360 s earns two
// and 361 s earns one. Both boundaries belong to the better count.
TEST(LevelStars, EarnedAgainstTheParOfTheKind) {
    struct Case {
        Kind kind;
        int secondsLeft;
        int stars;
    };
    const Case cases[] = {
        {Kind::walk, 500 - 180, 3}, {Kind::walk, 500 - 181, 2}, {Kind::walk, 500 - 360, 2}, {Kind::walk, 500 - 361, 1},
        {Kind::drive, 500 - 90, 3}, {Kind::drive, 500 - 91, 2}, {Kind::park, 500 - 50, 3},  {Kind::park, 500 - 101, 1},
        {Kind::shop, 500 - 120, 3}, {Kind::shop, 500 - 240, 2}, {Kind::shop, 1, 1},          {Kind::walk, 500, 3},
        {Kind::walk, 600, 3},  // more left than the limit (a changed table) is still a fast run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", " << c.secondsLeft << " s left");
        EXPECT_EQ(level_stars::earned(c.kind, c.secondsLeft, 500), c.stars);
    }
}

// One record is built up and not reset, so each check also proves precedence: at the end it still
// has a vehicle and a parking destination, yet the cart point makes it a shop level. Reordering
// the steps would lose that.
TEST(LevelStars, KindComesFromWhatTheLevelHolds) {
    platform::Engine engine;
    platform::Scene& scene = engine.scenes().createEmpty("Stars");
    auto* record = scene.createObject("Level")->addComponent<RovLevelParameters>();
    record->_destination = scene.createObject("Destination");
    EXPECT_EQ(level_stars::kindOf(*record), Kind::walk);
    record->_vehicle = scene.createObject("Taxi");
    EXPECT_EQ(level_stars::kindOf(*record), Kind::drive);
    record->_destination->setTag(KelConstants::kTagParking);
    EXPECT_EQ(level_stars::kindOf(*record), Kind::park);
    record->_cartPoint = scene.createObject("CartPoint");
    EXPECT_EQ(level_stars::kindOf(*record), Kind::shop);
}

TEST(LevelStars, TheStoredCountKeepsTheBest) {
    TempFolder temp;
    platform::Engine engine;
    ASSERT_TRUE(platform::settings().open(temp.file("settings.db")));
    // `keepBest` returns the count that stands after the call, which need not be the one passed
    // in.
    EXPECT_EQ(level_stars::keepBest(10, 2), 2);
    EXPECT_EQ(platform::settings().getInt("10_Star_", 0), 2);
    EXPECT_EQ(level_stars::keepBest(10, 1), 2) << "a slower run keeps the better count";
    EXPECT_EQ(level_stars::keepBest(10, 3), 3);
    EXPECT_EQ(platform::settings().getInt("10_Star_", 0), 3);
    // The number of levels, used as a level number, is out of range: the call returns 0 and no
    // star is stored under that key.
    const int pastTheLast = KelConstants::TOTAL_LEVELS;
    EXPECT_EQ(level_stars::keepBest(pastTheLast, 3), 0) << "no level " << pastTheLast;
    EXPECT_EQ(platform::settings().getInt(std::to_string(pastTheLast) + "_Star_", 0), 0);
    platform::settings().close();
}
