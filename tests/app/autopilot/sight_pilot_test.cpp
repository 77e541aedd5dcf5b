// The by-sight pilot may go only by what the screen shows: with the beacon and the arrow taken
// out of a level it has nothing to go by and is lost, while the map-reading pilot, which reads
// the target from the scene, still wins it. Come askew over a bay it backs out swinging into line;
// a walk towards a beacon that has moved on to the next target is not taken for being stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autopilot/autoplay_session.h"
#include "app/autopilot/player_hands.h"
#include "app/autopilot/sight_pilot.h"
#include "platform/input/input.h"
#include "support/headless_game.h"

namespace {

autopilot::LevelResult playLevel(bool bySight, bool showTheWay) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGameWithDataFolder(engine, temp);
    EXPECT_TRUE(engine.scenes().loadNow("Splash"));
    LaunchOptions options;
    options.headless = true;
    options.bySight = bySight;
    autopilot::AutoplaySession session(engine, options);
    constexpr int kLevel = 1;  // in the mall: walk to the buggy, ride it to the food court
    std::string why;
    bool fromMenu = true;
    if (!session.reachLevel(kLevel, why, fromMenu)) {
        ADD_FAILURE() << why;
        return {};
    }
    platform::SceneObject* way = engine.scenes().find("World/WayFinding");
    EXPECT_NE(way, nullptr);
    if (way) way->setActive(showTheWay);
    return session.play(kLevel, 7);
}

TEST(AutopilotBySight, ALevelWithNoBeaconAndNoArrowIsLostBySightAndWonFromTheMap) {
    autopilot::LevelResult shown = playLevel(true, true);
    EXPECT_EQ(shown.outcome, autopilot::Outcome::Complete) << "with the way shown: " << shown.why;

    autopilot::LevelResult fromMap = playLevel(false, false);
    EXPECT_EQ(fromMap.outcome, autopilot::Outcome::Complete) << fromMap.why;

    autopilot::LevelResult bySight = playLevel(true, false);
    EXPECT_NE(bySight.outcome, autopilot::Outcome::Complete) << "nothing on screen says where to go";
    EXPECT_NE(bySight.lookingAt.find("no beacon in sight, no arrow"), std::string::npos) << bySight.lookingAt;
    // The referee's figures still count the level's frames.
    EXPECT_GT(bySight.sight.playFrames, 0);
    EXPECT_LT(bySight.sight.targetShare(), 1.0) << "with no arrow the target is often out of sight";
}

// At the wheel a few metres from a bay: what the pilot does with the controls over two seconds
// of looks at one unchanging view. Returns the Vertical axis and the Horizontal one at the end.
struct Controls {
    float throttle = 0.0f, steering = 0.0f;
};
Controls driveAt(const autopilot::PlayerView& view, double seconds) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGame(engine, temp);
    autopilot::PlayerHands hands(engine);
    autopilot::SightPilot pilot(hands);
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        pilot.act(view, t, t);
        engine.frame(1.0 / 60.0);
    }
    return {platform::input().axis("Vertical"), platform::input().axis("Horizontal")};
}

autopilot::PlayerView overTheBay() {
    autopilot::PlayerView view;
    view.playing = true;
    view.onFoot = false;
    view.self = autopilot::InSight{};
    view.self->distance = 7.0f;
    view.beacon = view.self;  // the beacon stands over the car: it has come to the bay's middle
    view.headingBearing = 20.0f;  // the car 20° right of the bay's lines
    view.bayBearing = 0.0f;
    view.distanceShown = 1.0f;
    view.speed = 1.0f;  // creeping on, not pressed against anything
    return view;
}

TEST(AutopilotBySight, AskewOverABayWithoutTheParkingSignItBacksOutSwingingIntoLine) {
    struct Case {
        const char* what;
        void (*change)(autopilot::PlayerView&);
        bool backsOut;
    } cases[] = {
        {"askew over the bay, no sign: backs out", [](autopilot::PlayerView&) {}, true},
        {"the parking sign up: stays", [](autopilot::PlayerView& v) { v.parkingSign = true; }, false},
        {"no bay in sight (the arrow behind a tree on the road): no backing",
         [](autopilot::PlayerView& v) { v.bayBearing.reset(); }, false},
        {"the HUD says 30 m: not at the bay yet", [](autopilot::PlayerView& v) { v.distanceShown = 30.0f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        autopilot::PlayerView view = overTheBay();
        c.change(view);
        const Controls controls = driveAt(view, 2.0);
        if (c.backsOut) {
            EXPECT_LT(controls.throttle, 0.0f);
            // Reversing with the wheel to the right swings the nose left, into line with the bay.
            EXPECT_GT(controls.steering, 0.5f);
        } else {
            EXPECT_GE(controls.throttle, 0.0f);
        }
    }
}

// Walking towards a beacon straight ahead, after something else came near: whether the pilot
// ever turns off its way (a detour for being "no nearer") while the beacon still comes nearer.
float widestTurnOffWalkingOn(bool droveBetween, float newDistance) {
    TempFolder temp;
    platform::Engine engine;
    setUpHeadlessGame(engine, temp);
    autopilot::PlayerHands hands(engine);
    autopilot::SightPilot pilot(hands);
    autopilot::PlayerView view;
    view.playing = true;
    view.beacon = autopilot::InSight{};
    view.speed = 1.5f;
    double t = 0.0;
    auto look = [&](double seconds) {
        float widest = 0.0f;
        for (double end = t + seconds; t < end; t += 1.0 / 60.0) {
            pilot.act(view, t, t);
            engine.frame(1.0 / 60.0);
            widest = std::max(widest, std::abs(platform::input().axis("Horizontal")));
        }
        return widest;
    };
    view.beacon->distance = 7.0f;  // walked up to the buggy
    look(1.0);
    if (droveBetween) {
        view.onFoot = false;
        view.arrowBearing = 0.0f;
        look(3.0);
        view.onFoot = true;
        view.arrowBearing.reset();
    }
    // The beacon over the next target, coming nearer slowly (round a corner of the walkway).
    float widest = 0.0f;
    for (int k = 0; k < 12; ++k) {
        view.beacon->distance = newDistance - 0.3f * float(k);
        widest = std::max(widest, look(0.5));
    }
    return widest;
}

TEST(AutopilotBySight, AWalkAfterTheBeaconMovesOnIsNotTakenForBeingStuck) {
    EXPECT_LT(widestTurnOffWalkingOn(false, 16.0f), 0.3f) << "the beacon jumped to the next target";
    EXPECT_LT(widestTurnOffWalkingOn(true, 10.0f), 0.3f) << "got out of the buggy and walks on";
}

}  // namespace
