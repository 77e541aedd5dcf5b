// The by-sight pilot's moves: walking and driving towards what the view shows.
#include "app/autopilot/sight_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "app/autopilot/steering.h"

namespace autopilot {
namespace {

constexpr float kRadians = 0.0174532925f;
constexpr double kRememberSeconds = 8.0;  // a way seen on foot is remembered this long
constexpr double kBackOutSeconds = 2.0;   // backing out of a bay one stands in askew

// A way over the ground given as a bearing from the view's middle, as the stick takes it.
glm::vec2 wayOf(float bearing) { return {std::sin(bearing * kRadians), std::cos(bearing * kRadians)}; }

// The way over the ground from one screen point to another, as a player reads a view from
// behind and above: up the screen is ahead, foreshortened about twice over.
float screenBearing(glm::vec2 from, glm::vec2 to) {
    glm::vec2 d = to - from;
    if (glm::length(d) < 1.0f) return 0.0f;
    return std::atan2(d.x, -d.y * 2.0f) / kRadians;
}

}  // namespace

void SightPilot::act(const PlayerView& view, double now, double realNow) {
    if (!view.playing) {
        hands_.axis("Horizontal", 0.0f);
        hands_.axis("Vertical", 0.0f);
        hands_.key("space", false);
        return;
    }
    // The arrow at one's feet says the way best; without it (it goes near the target) the beacon
    // shows it: from one's own figure to the beacon's foot on screen when both show, else from
    // the middle of the view.
    std::optional<float> bearing;
    if (view.arrowBearing) bearing = view.arrowBearing;
    else if (view.beacon && view.self) bearing = screenBearing(view.self->foot, view.beacon->foot);
    else if (view.beacon) bearing = view.beacon->bearing;
    // Out of sight a moment on foot (the arrow inside a wall, the beacon behind a shop): the way
    // it was last seen, as a player remembers it against the landmarks.
    if (bearing) {
        rememberedYaw_ = view.viewYaw + *bearing;
        rememberedAt_ = now;
    } else if (view.onFoot && rememberedAt_ >= 0 && now - rememberedAt_ < kRememberSeconds) {
        bearing = angleBetween(view.viewYaw, rememberedYaw_);
    }
    describe(view, bearing);
    if (!view.shoppingTip) tapsSinceStep_ = 0;
    if (view.onFoot && view.shoppingTip) return shop(view, realNow);
    if (view.onFoot) return walk(view, bearing, now);
    drive(view, bearing, now);
}

void SightPilot::describe(const PlayerView& view, std::optional<float> bearing) {
    char text[256];
    std::string beacon = "no beacon in sight";
    if (view.beacon) {
        char b[96];
        std::snprintf(b, sizeof b, "the beacon at pixel (%.0f, %.0f), %.0f° right, %.0f m from the camera",
                      view.beacon->pixel.x, view.beacon->pixel.y, view.beacon->bearing, view.beacon->distance);
        beacon = b;
    }
    char arrow[48] = "no arrow";
    if (view.arrowBearing) std::snprintf(arrow, sizeof arrow, "the arrow %.0f° right", *view.arrowBearing);
    char self[48] = "";
    if (view.self) std::snprintf(self, sizeof self, ", %.0f m from the camera", view.self->distance);
    std::snprintf(text, sizeof text, "%s, %s; %s at %.1f m/s%s; countdown %s%s%s", beacon.c_str(), arrow,
                  view.onFoot ? "walking" : "driving", view.speed, self, view.countdown.c_str(),
                  view.parkingSign ? "; the parking sign up" : "", bearing ? "" : "; looking around for a way");
    lookingAt_ = text;
}

void SightPilot::walk(const PlayerView& view, std::optional<float> bearing, double now) {
    hands_.key("space", false);
    stoppedAt_ = -1.0;
    if (!bearing) {
        // Nothing to go by: look round (a turn, the camera turning with the character), then a few
        // steps on the way it faces to see from elsewhere, away from the wall that hid the way.
        if (lostSince_ < 0) lostSince_ = now;
        const bool turning = std::fmod(now - lostSince_, 3.5) < 1.5;
        hands_.axis("Horizontal", turning ? 1.0f : 0.0f);
        hands_.axis("Vertical", turning ? 0.3f : 1.0f);
        slowSince_ = -1.0;
        return;
    }
    lostSince_ = -1.0;
    // Coming no nearer the beacon for a while (sliding along a wall) is as good as a bump. The
    // while starts once a detour is over: a detour leads away on purpose, and counting it sent
    // one detour after another, each wider, away from a beacon a few steps off.
    bool noNearer = false;
    if (view.beacon) {
        // The beacon jumped away: it stands over the next thing to reach, and the nearest it came
        // counts afresh.
        if (lastBeaconDistance_ >= 0 && view.beacon->distance > lastBeaconDistance_ + 4.0f) closestAt_ = -1.0;
        lastBeaconDistance_ = view.beacon->distance;
        if (closestAt_ < 0 || detourUntil_ >= now || view.beacon->distance < closest_ - 1.0f)
            closest_ = view.beacon->distance, closestAt_ = now;
        noNearer = now - closestAt_ > 4.0;
    } else {
        closestAt_ = -1.0;
        lastBeaconDistance_ = -1.0;
    }
    // Pushing on and hardly moving, or no nearer: something is in the way. Back off, then go
    // round it, wider each time in a row, to alternate sides every second try.
    bool bumped = false;
    if (backUntil_ < now && detourUntil_ < now) {
        if (view.speed < 0.4f) {
            if (slowSince_ < 0) slowSince_ = now;
            bumped = now - slowSince_ > 0.8;
        } else {
            slowSince_ = -1.0;
        }
        bumped = bumped || noNearer;
    }
    if (bumped) {
        ++bumps_;
        if (bumps_ % 2 == 0) detourSide_ = -detourSide_;
        backUntil_ = now + 0.5;
        detourUntil_ = now + 0.5 + 1.0 + 0.4 * std::min(bumps_, 6);
        slowSince_ = -1.0;
        closestAt_ = now;
    }
    if (detourUntil_ < now - 4.0) bumps_ = 0;  // walked freely a while
    float way = *bearing;
    if (backUntil_ >= now) way += 180.0f - 30.0f * detourSide_;
    else if (detourUntil_ >= now) way += detourSide_ * std::min(60.0f + 10.0f * float(bumps_), 100.0f);
    Stick stick = stickFor(wayOf(way), 0.0f);
    hands_.axis("Horizontal", stick.horizontal);
    hands_.axis("Vertical", stick.vertical);
}

// The tip is up: the item under the beacon is in reach. Tap at the beacon's foot, a little higher
// each time, as a player taps about an item half hidden on its shelf. With the item under a button
// (the Run button over a low shelf) a player steps towards it a moment, which turns the view onto
// it and brings it out from under the button.
void SightPilot::shop(const PlayerView& view, double realNow) {
    hands_.axis("Horizontal", 0.0f);
    hands_.axis("Vertical", 0.0f);
    if (!view.beacon) return;
    if (stepInUntil_ > realNow) {
        Stick stick = stickFor(wayOf(view.beacon->bearing), 0.0f);
        hands_.axis("Horizontal", stick.horizontal * 0.6f);
        hands_.axis("Vertical", stick.vertical * 0.6f);
        return;
    }
    if (realNow - lastTap_ < 0.3) return;
    // The foot may lie below the screen's edge or under the bottom widgets: further up the column
    // the item still shows over its shelf.
    const float ups[] = {6.0f, 16.0f, 28.0f, 0.0f, 40.0f, 10.0f, 60.0f, 85.0f, 110.0f};
    constexpr unsigned kSpots = sizeof(ups) / sizeof(ups[0]);
    // A round of taps that took nothing (the item under the stick, the spots clear of it all
    // above it): a player steps up to the shelf a moment, which brings the item out from under.
    if (tapsSinceStep_ >= kSpots) {
        tapsSinceStep_ = 0;
        stepInUntil_ = realNow + 0.4;
        return;
    }
    for (unsigned tries = 0; tries < kSpots; ++tries) {
        glm::vec2 spot = view.beacon->foot - glm::vec2(0.0f, ups[taps_++ % kSpots]);
        if (hands_.onWidget(spot)) continue;
        hands_.tap(spot);
        ++tapsSinceStep_;
        lastTap_ = realNow;
        return;
    }
    stepInUntil_ = realNow + 0.4;
}

void SightPilot::drive(const PlayerView& view, std::optional<float> bearing, double now) {
    // What the walk came nearest to before boarding says nothing about the walk after getting out.
    closestAt_ = -1.0;
    lastBeaconDistance_ = -1.0;
    Pedals pedals;
    if (!bearing && backUntil_ >= now) {
        // Nose against a wall with nothing to go by (the arrow inside the house ahead): back off
        // turning, to look round from further out.
        pedals.throttle = -0.7f;
        pedals.steering = -1.0f;
    } else if (!bearing) {
        // Nothing to go by: a slow circle until the beacon or the arrow comes into view.
        pedals.steering = 1.0f;
        pedals.throttle = view.speed < 3.0f ? 0.4f : 0.0f;
    } else {
        float turn = angleBetween(view.headingBearing, *bearing);
        const bool near = !view.arrowBearing;  // the arrow goes within a few metres of the target
        // A few metres from a bay in sight, as the HUD's distance and the painted lines tell.
        const bool atBay = near && view.bayBearing && view.distanceShown && *view.distanceShown < 8.0f;
        // Close to a bay whose lines show, come in along them rather than at a slant: head for the
        // bay's middle line through the beacon, not straight at the beacon.
        if (near && view.bayBearing && !view.parkingSign) {
            const float off = std::clamp(angleBetween(*view.bayBearing, *bearing), -60.0f, 60.0f);
            turn = angleBetween(view.headingBearing, *view.bayBearing + std::clamp(1.5f * off, -35.0f, 35.0f));
        }
        float limit = std::abs(turn) > 45.0f ? 4.0f : 8.0f;
        if (near) limit = view.parkingSign ? 1.5f : 3.0f;
        // Someone in the lane ahead: stop short of them.
        for (const InSight& person : view.people) {
            float off = angleBetween(view.headingBearing, person.bearing) * kRadians;
            float ahead = person.distance * std::cos(off) - 4.0f, side = std::abs(person.distance * std::sin(off));
            if (ahead > 0.0f && ahead < 20.0f && side < 3.0f) limit = std::min(limit, ahead < 9.0f ? 0.0f : 2.0f);
        }
        pedals.steering = std::clamp(turn / 30.0f, -1.0f, 1.0f);
        // Come to the beacon and still no parking sign: the car stands over the bay with a wheel
        // over its line, slanted or off to one side. Back straight out a car's length or so, then
        // come in again, as the way ahead of the bay's mouth shows once more.
        const bool atBeacon = view.beacon && view.self && std::abs(view.beacon->distance - view.self->distance) < 2.0f;
        if (atBay && !view.parkingSign && atBeacon && backUntil_ < now) {
            if (overBaySince_ < 0) overBaySince_ = now;
            if (now - overBaySince_ > 1.5) {
                backUntil_ = now + kBackOutSeconds;
                backStraight_ = true;
                overBaySince_ = -1.0;
            }
        } else if (backUntil_ < now) {
            overBaySince_ = -1.0;
        }
        if (near && view.parkingSign) {
            // In the bay: stand on the brake a while, then edge on towards the beacon and stop again.
            if (stoppedAt_ < 0) stoppedAt_ = now;
            const double phase = std::fmod(now - stoppedAt_, 5.0);
            if (phase < 4.0) {
                pedals.brake = true;
                pedals.steering = 0.0f;
            } else {
                pedals.throttle = std::abs(turn) > 100.0f ? -0.5f : 0.5f;
            }
        } else if (backUntil_ >= now) {
            // Out of a bay gently, wheel straight, so it comes out no further than a car's length.
            pedals.throttle = backStraight_ ? -0.45f : -0.7f;
            pedals.steering = -pedals.steering;
            // Backing out of a bay: the wheel turned so the car swings into line with its lines.
            if (backStraight_)
                pedals.steering = view.bayBearing
                                      ? -std::clamp(angleBetween(view.headingBearing, *view.bayBearing) / 20.0f, -1.0f, 1.0f)
                                      : 0.0f;
        } else if (atBay && std::abs(turn) > 135.0f) {
            // Gone past it by a few metres (over the bay's back line): back up to it rather than
            // turn round in the car park.
            pedals.throttle = -0.45f;
            pedals.steering = std::copysign(std::clamp((180.0f - std::abs(turn)) / 30.0f, 0.0f, 1.0f), turn);
            if (view.speed < -3.0f) pedals.throttle = 0.0f;
        } else if (limit < 0.3f) {
            pedals.brake = true;
        } else if (view.speed < limit - 0.5f) {
            pedals.throttle = std::clamp((limit - view.speed) / 3.0f, 0.35f, 1.0f);
        } else if (view.speed > limit + 1.0f) {
            pedals.brake = true;
        }
        if (!near) stoppedAt_ = -1.0;
    }
    // Pressing on and not moving: against a wall or a kerb. Back off a moment.
    if (pedals.throttle > 0.0f && view.speed < 0.5f && backUntil_ < now) {
        if (slowSince_ < 0) slowSince_ = now;
        if (now - slowSince_ > 1.5) backUntil_ = now + 1.5, backStraight_ = false, slowSince_ = -1.0;
    } else if (pedals.throttle <= 0.0f || view.speed >= 0.5f) {
        slowSince_ = -1.0;
    }
    hands_.axis("Horizontal", pedals.steering);
    hands_.axis("Vertical", pedals.throttle);
    hands_.key("space", pedals.brake);
}

}  // namespace autopilot
