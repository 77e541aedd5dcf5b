// The by-sight pilot (`--autoplay --by-sight`): plays from the player's view alone. It goes where
// the beacon shows, or where the ground arrow points when the beacon is out of sight, looks
// around when it has neither, feels its way past what it bumps into, taps the item the beacon
// stands over when the shopping tip is up, brakes for people it sees on the road, and stops when
// the arrow goes (the target is near) at a parking sign; come to a bay's beacon without that sign
// (askew, a wheel over the line) it backs straight out and comes in again. It never learns where
// anything is.
//
// What it shares with the map-reading pilot (level_pilot.h): the hands (player_hands.h), the
// stick and the pedals (steering.h), the dialogs, pauses and the stuck rule. What differs is only
// what it may look at: a PlayerView (player_view.h) instead of the scene.
#pragma once

#include <random>
#include <string>

#include "app/autopilot/player_hands.h"
#include "app/autopilot/player_view.h"

namespace autopilot {

class SightPilot {
public:
    explicit SightPilot(PlayerHands& hands) : hands_(hands) {}

    // One look and one move of the controls; `now` is the game clock, `realNow` the unscaled one.
    void act(const PlayerView& view, double now, double realNow);
    // What it went by at its last look, for the report of a level it lost.
    const std::string& lookingAt() const { return lookingAt_; }

private:
    void walk(const PlayerView& view, std::optional<float> bearing, double now);
    void shop(const PlayerView& view, double realNow);
    void drive(const PlayerView& view, std::optional<float> bearing, double now);
    void describe(const PlayerView& view, std::optional<float> bearing);

    PlayerHands& hands_;
    std::string lookingAt_ = "nothing yet";
    double lostSince_ = -1.0;
    float rememberedYaw_ = 0.0f;  // the way last seen on foot, against the view's landmarks
    double rememberedAt_ = -1.0;
    float closest_ = 0.0f;       // the nearest the beacon has come
    double closestAt_ = -1.0;    // nothing to go by since
    float lastBeaconDistance_ = -1.0f;  // at the last look on foot, metres from the camera
    double slowSince_ = -1.0;    // pushing on but hardly moving since
    double detourUntil_ = -1.0;  // going round what it bumped into until
    double backUntil_ = -1.0;    // backing away (walking) or reversing (driving) until
    bool backStraight_ = false;  // reversing with the wheel straight (out of a bay), not turning away
    double overBaySince_ = -1.0; // at the bay's beacon without the parking sign since
    float detourSide_ = 1.0f;
    int bumps_ = 0;  // in a row, each detour wider
    double lastTap_ = -1e9;
    double stepInUntil_ = -1e9;  // walking up to an item hidden under a button until then
    unsigned taps_ = 0;
    unsigned tapsSinceStep_ = 0;  // taps that took nothing since the last step towards the item
    double stoppedAt_ = -1.0;  // braking in a bay since
};

}  // namespace autopilot
